import { Alert, Group, Loader, Progress as ProgressBar, Stack, Text } from '@mantine/core';
import { AppButton } from '../components/AppButton';
import { ErrorText } from '../components/ErrorText';
import { DownloadIcon } from '../components/icons';
import type { Translator } from '../i18n/translator';
import { useTranslator } from '../i18n/translator-context';
import { downloadedText } from './download-size';
import type { SetupController } from './use-setup-controller';

/** Everything of the setup controller but `ready`, which the root screen decides by. */
export type SetupPanelProps = Omit<SetupController, 'ready'>;

export function setupButtonLabel(t: Translator, busy: boolean, error: string, notice: string, problem: string): string {
  if (busy) return t.text('Setting up…');
  if (error) return t.text('Retry setup');
  if (problem) return t.text('Repair the installation');
  return notice ? t.text('Resume setup') : t.text('Download and set up');
}

export function SetupPanel(props: SetupPanelProps) {
  const { checking, busy, error, notice, problem, progress, run, cancel } = props;
  const t = useTranslator();
  const downloaded = downloadedText(t, progress);
  if (checking) {
    return (
      <Stack align="center" gap="md" role="status">
        <Loader size="sm" />
        <Text size="sm">{t.text('Checking language support…')}</Text>
      </Stack>
    );
  }
  return (
    <Stack gap="lg" p="md">
      {problem ? (
        <Alert variant="light" color="warning" title={t.text('The installation is damaged')}>
          <Stack gap="xs">
            <Text size="sm">{t.sentence(problem)}</Text>
            <Text size="sm">
              {t.text(
                'Repairing downloads what is missing again and needs an internet connection. Your documents are not affected.',
              )}
            </Text>
          </Stack>
        </Alert>
      ) : (
        <Text size="sm">
          {t.text('Deza will download about 350 MB, everything it needs to redact documents on your device.')}
        </Text>
      )}
      <Text size="sm" c="dimmed">
        {t.text(
          'Includes English, German, Spanish, French, and Italian. The first setup needs an internet connection and may take several minutes. After that, redaction works offline.',
        )}
      </Text>
      {busy && (
        <Stack gap="xs">
          <Group justify="space-between" gap="sm" wrap="nowrap">
            <Text size="sm" role="status" aria-live="polite">
              {t.sentence(progress.stage)}
            </Text>
            {/* Outside the live region: the count changes several times a second, too
                often to be read out; the step above is announced instead. */}
            {downloaded && (
              <Text size="sm" c="dimmed" className="download-size">
                {downloaded}
              </Text>
            )}
          </Group>
          <ProgressBar value={progress.percent} color="accent" striped animated aria-label={t.text('Setup progress')} />
        </Stack>
      )}
      {notice && (
        <Text size="sm" role="status">
          {t.sentence(notice)}
        </Text>
      )}
      <ErrorText message={error} />
      <AppButton
        variant="primary"
        leftSection={<DownloadIcon size={16} />}
        loading={busy}
        onClick={run}
      >
        {setupButtonLabel(t, busy, error, notice, problem)}
      </AppButton>
      {busy && (
        <AppButton variant="subtle" onClick={cancel}>
          {t.text('Cancel setup')}
        </AppButton>
      )}
    </Stack>
  );
}
