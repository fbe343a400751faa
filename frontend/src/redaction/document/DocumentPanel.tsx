import { Divider, Progress, Stack, Text } from '@mantine/core';
import type { RedactionProgress } from '../../host';
import { AppButton } from '../../components/AppButton';
import { ArrowRightIcon } from '../../components/icons';
import { useTranslator } from '../../i18n/translator-context';
import { DocumentPicker } from './DocumentPicker';
import { LanguageChoice } from '../LanguageChoice';

export interface DocumentPanelProps {
  path: string;
  busy: boolean;
  /** The file error, shown under the drop zone. */
  error: string;
  language: string;
  onSelect: () => void;
  onSelectFolder: () => void;
  onLanguageChange: (code: string) => void;
  onRun: () => void;
  /** How far a running redaction is; null before its first report. */
  progress: RedactionProgress | null;
  onCancel: () => void;
}

/** The document, its language and the redact button; its items sit in the caller's stack. */
export function DocumentPanel(props: DocumentPanelProps) {
  const { path, busy, error, language, onSelect, onSelectFolder, onLanguageChange, onRun, progress, onCancel } = props;
  const t = useTranslator();
  return (
    <>
      <Stack gap="sm">
        <Text size="sm" fw={600}>
          {t.text('Document')}
        </Text>
        <DocumentPicker path={path} busy={busy} onSelect={onSelect} onSelectFolder={onSelectFolder} error={error} />
      </Stack>
      <Divider />
      <LanguageChoice
        description={t.text('Choose the language used in your document.')}
        value={language}
        disabled={busy}
        onChange={onLanguageChange}
      />
      <Stack gap="xs">
        <AppButton
          variant="primary"
          fullWidth
          rightSection={<ArrowRightIcon size={17} />}
          loading={busy}
          onClick={onRun}
        >
          {busy ? t.text('Redacting document…') : t.text('Redact document')}
        </AppButton>
        {progress && (
          <Progress value={progress.percent} color="accent" aria-label={t.text('Redaction progress')} />
        )}
        <Text size="xs" c="dimmed" ta="center" role="status">
          {progress
            ? t.text('Processing locally: {percent} done.', { percent: t.percent(progress.percent) })
            : busy
              ? t.text('Processing locally. This may take a moment.')
              : t.text('Redact your document, then choose where to save the copy.')}
        </Text>
        {busy && (
          <AppButton variant="default" fullWidth onClick={onCancel}>
            {t.text('Cancel redaction')}
          </AppButton>
        )}
      </Stack>
    </>
  );
}
