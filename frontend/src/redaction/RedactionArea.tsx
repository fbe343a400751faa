import { Stack } from '@mantine/core';
import { ConfirmDialog } from '../components/ConfirmDialog';
import { ErrorText } from '../components/ErrorText';
import { DocumentPanel } from './DocumentPanel';
import { baseName, documentLabel, languageName, languageQuestion } from './documents';
import { changeSummary } from './review';
import { ResultPanel } from './ResultPanel';
import { ReviewPanel } from './ReviewPanel';
import type { RedactionController } from './use-redaction-controller';

/**
 * The ready screen's working area: the document before redaction, the result and its review
 * after it. The result view is a drop target as a whole, so a document dropped on it starts over.
 */
export function RedactionArea({ controller: c }: { controller: RedactionController }) {
  const { review } = c;
  const answer = review.review;
  return (
    <Stack gap="xl" className={c.result ? 'result-drop-target' : undefined}>
      {c.result ? (
        <>
          <Stack gap="xl" maw={560}>
            <ResultPanel
              document={answer ? documentLabel(answer.document, answer.language) : documentLabel(c.path, c.redactedAs)}
              output={c.result.output}
              total={c.total}
              counts={answer?.counts ?? c.result.counts ?? {}}
              changes={answer ? changeSummary(answer.changes) : ''}
              busy={c.busy}
              warnings={[...new Set([...c.result.warnings, ...(answer?.warnings ?? [])])]}
              error={c.error}
              onSave={c.save}
              onReveal={c.reveal}
              onReset={c.reset}
            />
          </Stack>
          <ReviewPanel
            review={answer}
            decisions={review.decisions}
            busy={review.busy}
            locked={c.busy || c.result.output !== ''}
            error={review.error}
            addError={review.addError}
            onKeep={review.keep}
            onAdd={review.add}
            onRemove={review.remove}
            onRetry={review.retry}
          />
        </>
      ) : (
        <DocumentPanel
          path={c.path}
          busy={c.busy}
          error={c.fileError}
          language={c.language}
          onSelect={c.select}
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
        question={c.replacing ? 'Discard the redacted copy?' : ''}
        detail={`The redacted copy has not been saved. Starting over with ${baseName(c.replacing)} discards it.`}
        confirmLabel="Discard"
        onConfirm={c.confirmReplace}
        onCancel={c.cancelReplace}
      />
    </Stack>
  );
}
