import { Alert, Loader, Progress as ProgressBar, Stack, Text } from '@mantine/core';
import { AppButton } from '../components/AppButton';
import { ErrorText } from '../components/ErrorText';
import { DownloadIcon } from '../components/icons';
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
          Deza will download everything it needs to redact documents on your device.
        </Text>
      )}
      <Text size="sm" c="dimmed">
        Includes English, German, Spanish, French, and Italian. The first setup needs an internet
        connection and may take several minutes. After that, redaction works offline.
      </Text>
      {busy && (
        <Stack gap="xs" role="status" aria-live="polite">
          <Text size="sm">{progress.stage}</Text>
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
