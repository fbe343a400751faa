import { Alert, Stack, Text, Title } from '@mantine/core';
import { AppButton } from '../../components/AppButton';
import { ErrorText } from '../../components/ErrorText';
import { FolderOpenIcon, SaveIcon } from '../../components/icons';
import { useTranslator } from '../../i18n/translator-context';
import type { Translator } from '../../i18n/translator';
import { baseName, redactedHeading, sortWarnings } from '../documents';
import { orderKinds } from './review';

export interface ResultPanelProps {
  /** The redacted document's file name and language, as documentLabel gives them. */
  document: string;
  /** Where the copy was saved; empty until it is. */
  output: string;
  total: number;
  /** Replacements per kind. */
  counts: Record<string, number>;
  /** What the user's review changed, as `changeSummary` says it; empty when nothing. */
  changes: string;
  busy: boolean;
  warnings: string[];
  /** A refused save or reveal, shown right under the button that was refused. */
  error: string;
  onSave: () => void;
  onReveal: () => void;
  onReset: () => void;
  /** What the button that leaves the result says. */
  resetLabel?: string;
}

/** The outcome of a redaction; its items sit in the caller's stack. */
export function ResultPanel(props: ResultPanelProps) {
  const { document, output, total, counts, changes, busy, error, onSave, onReveal, onReset } = props;
  const t = useTranslator();
  const { resetLabel = t.text('Redact another document') } = props;
  const { notes, warnings } = sortWarnings(props.warnings);
  return (
    <>
      <Stack gap="sm" role="status">
        <Title order={1} size="h2">
          {redactedHeading(t, total)}
        </Title>
        {total > 0 && <Text size="sm">{countsLine(t, counts)}</Text>}
        <Text size="sm">
          <Text span fw={600} className="file-name">
            {document}
          </Text>
          {notes.map((note) => ` · ${t.sentence(note)}`).join('')}
        </Text>
        {changes && <Text size="sm">{t.text('Your review: {changes}.', { changes })}</Text>}
        <Text size="sm">{t.text('Your original is unchanged.')}</Text>
        {output && (
          <>
            <Text size="sm" fw={600} className="file-name">
              {t.text('Saved to {name}', { name: baseName(output) })}
            </Text>
            <Text size="xs" c="dimmed" className="file-path">
              {output}
            </Text>
          </>
        )}
      </Stack>
      {warnings.length > 0 && (
        <Alert
          variant="light"
          color="warning"
          title={t.text('Some content needs review')}
        >
          <Stack gap="xs">
            {warnings.map((warning, index) => (
              <Text key={index} size="sm">
                {t.sentence(warning)}
              </Text>
            ))}
          </Stack>
        </Alert>
      )}
      <Text size="xs" c="dimmed">
        {t.text('Review the redacted copy before sharing it.')}
      </Text>
      {output ? (
        <AppButton
          variant="primary"
          leftSection={<FolderOpenIcon size={17} />}
          onClick={onReveal}
          disabled={busy}
        >
          {t.text('Go to document folder')}
        </AppButton>
      ) : (
        <AppButton
          variant="primary"
          leftSection={<SaveIcon size={17} />}
          onClick={onSave}
          loading={busy}
        >
          {t.text('Save redacted file')}
        </AppButton>
      )}
      <ErrorText message={error} />
      <AppButton variant="default" onClick={onReset} disabled={busy}>
        {resetLabel}
      </AppButton>
    </>
  );
}

/** "People 2 · Email addresses 1": the kinds replaced, in the review's order. */
function countsLine(t: Translator, counts: Record<string, number>): string {
  return orderKinds(Object.keys(counts))
    .filter((kind) => counts[kind] > 0)
    .map((kind) => `${t.kind(kind).heading} ${t.number(counts[kind])}`)
    .join(' · ');
}
