import { Alert, Group, Loader, Progress as ProgressBar, Stack, Text } from '@mantine/core';
import { AppButton } from '../components/AppButton';
import { ErrorText } from '../components/ErrorText';
import { DownloadIcon } from '../components/icons';
import { downloadedText } from './download-size';
import type { SetupController } from './use-setup-controller';

/** Everything of the setup controller but `ready`, which the root screen decides by. */
export type SetupPanelProps = Omit<SetupController, 'ready'>;

export function setupButtonLabel(busy: boolean, error: string, notice: string, problem: string): string {
  if (busy) return 'Setting up…';
  if (error) return 'Retry setup';
  if (problem) return 'Repair the installation';
  return notice ? 'Resume setup' : 'Download and set up';
}

export function SetupPanel(props: SetupPanelProps) {
  const { checking, busy, error, notice, problem, progress, run, cancel } = props;
  const downloaded = downloadedText(progress);
  if (checking) {
    return (
      <Stack align="center" gap="md" role="status">
        <Loader size="sm" />
        <Text size="sm">Checking language support…</Text>
      </Stack>
    );
  }
  return (
    <Stack gap="lg" p="md">
      {problem ? (
        <Alert variant="light" color="warning" title="The installation is damaged">
          <Stack gap="xs">
            <Text size="sm">{problem}</Text>
            <Text size="sm">
              Repairing downloads what is missing again and needs an internet connection. Your
              documents are not affected.
            </Text>
          </Stack>
        </Alert>
      ) : (
        <Text size="sm">
          Deza will download about 350 MB, everything it needs to redact documents on your device.
        </Text>
      )}
      <Text size="sm" c="dimmed">
        Includes English, German, Spanish, French, and Italian. The first setup needs an internet
        connection and may take several minutes. After that, redaction works offline.
      </Text>
      {busy && (
        <Stack gap="xs">
          <Group justify="space-between" gap="sm" wrap="nowrap">
            <Text size="sm" role="status" aria-live="polite">
              {progress.stage}
            </Text>
            {/* Outside the live region: the count changes several times a second, too
                often to be read out; the step above is announced instead. */}
            {downloaded && (
              <Text size="sm" c="dimmed" className="download-size">
                {downloaded}
              </Text>
            )}
          </Group>
          <ProgressBar value={progress.percent} color="accent" striped animated aria-label="Setup progress" />
        </Stack>
      )}
      {notice && (
        <Text size="sm" role="status">
          {notice}
        </Text>
      )}
      <ErrorText message={error} />
      <AppButton
        variant="primary"
        leftSection={<DownloadIcon size={16} />}
        loading={busy}
        onClick={run}
      >
        {setupButtonLabel(busy, error, notice, problem)}
      </AppButton>
      {busy && (
        <AppButton variant="subtle" onClick={cancel}>
          Cancel setup
        </AppButton>
      )}
    </Stack>
  );
}
