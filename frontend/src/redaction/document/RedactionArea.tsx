import { Stack } from '@mantine/core';
import { ConfirmDialog } from '../../components/ConfirmDialog';
import { ErrorText } from '../../components/ErrorText';
import { DocumentPanel } from './DocumentPanel';
import { useTranslator } from '../../i18n/translator-context';
import { baseName, languageQuestion } from '../documents';
import { ResultView } from '../review/ResultView';
import type { RedactionController } from './use-redaction-controller';

/**
 * The ready screen's working area: the document before redaction, the result and its review
 * after it. The result view is a drop target as a whole, so a document dropped on it starts over.
 */
export function RedactionArea({ controller: c }: { controller: RedactionController }) {
  const t = useTranslator();
  return (
    <Stack gap="xl" className={c.result ? 'result-drop-target' : undefined}>
      {c.result ? (
        <ResultView
          path={c.path}
          language={c.redactedAs}
          result={c.result}
          total={c.total}
          review={c.review}
          busy={c.busy}
          error={c.error}
          onSave={c.save}
          onReveal={c.reveal}
          onReset={c.reset}
        />
      ) : (
        <DocumentPanel
          path={c.path}
          busy={c.busy}
          error={c.fileError}
          language={c.language}
          onSelect={c.select}
          onSelectFolder={c.selectFolder}
          onLanguageChange={c.setLanguage}
          onRun={c.run}
          progress={c.progress}
          onCancel={c.cancelRedaction}
        />
      )}
      {!c.result && <ErrorText message={c.error} />}
      <ConfirmDialog
        question={c.mismatch ? languageQuestion(t, c.mismatch.detected, c.mismatch.chosen) : ''}
        detail={t.text('Names, places and other details are found best in the language the document is written in.')}
        confirmLabel={t.text('Redact as {language}', { language: t.languageName(c.mismatch?.chosen ?? '', true) })}
        onConfirm={c.confirmLanguage}
        onCancel={c.cancelLanguage}
      />
      <ConfirmDialog
        question={c.replacing !== null ? t.text('Discard the redacted copy?') : ''}
        detail={
          c.replacing
            ? t.text('The redacted copy has not been saved. Starting over with {name} discards it.', {
                name: t.sentence(baseName(c.replacing)),
              })
            : t.text('The redacted copy has not been saved. Starting over discards it.')
        }
        confirmLabel={t.text('Discard')}
        destructive
        onConfirm={c.confirmReplace}
        onCancel={c.cancelReplace}
      />
    </Stack>
  );
}
