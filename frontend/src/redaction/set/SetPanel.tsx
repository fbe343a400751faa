import { Checkbox, Divider, Group, Stack, Text, Title } from '@mantine/core';
import { AppButton } from '../../components/AppButton';
import { ErrorText } from '../../components/ErrorText';
import { ArrowRightIcon, FolderOpenIcon, SaveIcon } from '../../components/icons';
import { LanguageChoice } from '../LanguageChoice';
import { SetDocumentList } from './SetDocumentList';
import { useTranslator } from '../../i18n/translator-context';
import { hasUnsaved, setSummary, toRedact } from './sets';
import { SkippedFiles } from './SkippedFiles';
import type { SetController } from './use-set-controller';

/** A set of documents: the list, what was skipped, the set's language and its actions. */
export function SetPanel({ controller: c }: { controller: SetController }) {
  const t = useTranslator();
  const waiting = toRedact(c.documents).length;
  const unsaved = hasUnsaved(c.documents);
  const saved = c.documents.some((document) => document.step === 'saved');
  return (
    <>
      <Stack gap="sm">
        <Group justify="space-between" align="baseline" gap="xs">
          <Title order={2} size="h4">
            {t.plural('{count} documents', c.documents.length)}
          </Title>
          <Text size="sm" c="dimmed" role="status">
            {setSummary(t, c.documents)}
          </Text>
        </Group>
        <SetDocumentList
          documents={c.documents}
          progress={c.progress}
          busy={c.busy}
          onReview={c.openReview}
          onRemove={c.remove}
        />
        <SkippedFiles skipped={c.skipped} />
      </Stack>
      <Divider />
      <LanguageChoice
        description={t.text('One language for every document of the set.')}
        value={c.language}
        disabled={c.busy}
        onChange={c.setLanguage}
      />
      <Checkbox
        label={t.text('Use the same placeholders in every document')}
        description={t.text('The same person then has the same placeholder, such as [PERSON_3], in every file.')}
        color="accent"
        checked={c.samePlaceholders}
        disabled={c.busy}
        onChange={(event) => c.setSamePlaceholders(event.currentTarget.checked)}
      />
      <Stack gap="xs">
        {(waiting > 0 || c.running) && (
          <AppButton variant="primary" fullWidth rightSection={<ArrowRightIcon size={17} />} loading={c.running} disabled={c.busy} onClick={c.run}>
            {c.running ? t.text('Redacting documents…') : t.plural('Redact {count} documents', waiting)}
          </AppButton>
        )}
        {c.running && (
          <AppButton variant="default" fullWidth onClick={c.cancel}>
            {t.text('Cancel redaction')}
          </AppButton>
        )}
        {unsaved && (
          <AppButton
            variant={waiting > 0 || c.running ? 'default' : 'primary'}
            fullWidth
            leftSection={<SaveIcon size={17} />}
            disabled={c.busy}
            onClick={c.saveAll}
          >
            {t.text('Save all')}
          </AppButton>
        )}
        {saved && !c.running && (
          <AppButton variant="default" fullWidth leftSection={<FolderOpenIcon size={17} />} disabled={c.busy} onClick={c.reveal}>
            {t.text('Go to document folder')}
          </AppButton>
        )}
        <ErrorText message={c.error} />
        <AppButton variant="default" fullWidth disabled={c.busy} onClick={c.reset}>
          {t.text('Redact other documents')}
        </AppButton>
      </Stack>
    </>
  );
}
