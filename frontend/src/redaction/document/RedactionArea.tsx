import { Stack } from '@mantine/core';
import { ConfirmDialog } from '../../components/ConfirmDialog';
import { ErrorText } from '../../components/ErrorText';
import { DocumentPanel } from './DocumentPanel';
import { baseName, languageName, languageQuestion } from '../documents';
import { ResultView } from '../review/ResultView';
import type { RedactionController } from './use-redaction-controller';

/**
 * The ready screen's working area: the document before redaction, the result and its review
 * after it. The result view is a drop target as a whole, so a document dropped on it starts over.
 */
export function RedactionArea({ controller: c }: { controller: RedactionController }) {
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
        question={c.mismatch ? languageQuestion(c.mismatch.detected, c.mismatch.chosen) : ''}
        detail="Names, places and other details are found best in the language the document is written in."
        confirmLabel={`Redact as ${languageName(c.mismatch?.chosen ?? '')}`}
        onConfirm={c.confirmLanguage}
        onCancel={c.cancelLanguage}
      />
      <ConfirmDialog
        question={c.replacing !== null ? 'Discard the redacted copy?' : ''}
        detail={
          c.replacing
            ? `The redacted copy has not been saved. Starting over with ${baseName(c.replacing)} discards it.`
            : 'The redacted copy has not been saved. Starting over discards it.'
        }
        confirmLabel="Discard"
        destructive
        onConfirm={c.confirmReplace}
        onCancel={c.cancelReplace}
      />
    </Stack>
  );
}
