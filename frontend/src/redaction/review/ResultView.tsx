import { Stack } from '@mantine/core';
import type { RedactionResult } from '../../host';
import { useTranslator } from '../../i18n/translator-context';
import { documentLabel } from '../documents';
import { changeSummary } from './review';
import { ResultPanel } from './ResultPanel';
import { ReviewPanel } from './ReviewPanel';
import type { ReviewController } from './use-review-controller';

export interface ResultViewProps {
  /** The redacted document's path. */
  path: string;
  /** The language it was redacted as. */
  language: string;
  /** The run's answer; its `output` is set once the copy is saved. */
  result: RedactionResult;
  /** Replaced details, after the review's decisions. */
  total: number;
  review: ReviewController;
  busy: boolean;
  error: string;
  onSave: () => void;
  onReveal: () => void;
  onReset: () => void;
  resetLabel?: string;
}

/** A redacted copy: its outcome and save, and its review beside; its items sit in the caller's stack. */
export function ResultView(props: ResultViewProps) {
  const { path, language, result, total, review, busy, error, onSave, onReveal, onReset, resetLabel } = props;
  const t = useTranslator();
  const answer = review.review;
  return (
    <>
      <Stack gap="xl" maw={560}>
        <ResultPanel
          document={answer ? documentLabel(t, answer.document, answer.language) : documentLabel(t, path, language)}
          output={result.output}
          total={total}
          counts={answer?.counts ?? result.counts ?? {}}
          changes={answer ? changeSummary(t, answer.changes) : ''}
          busy={busy}
          warnings={[...new Set([...result.warnings, ...(answer?.warnings ?? [])])]}
          error={error}
          onSave={onSave}
          onReveal={onReveal}
          onReset={onReset}
          resetLabel={resetLabel}
        />
      </Stack>
      <ReviewPanel
        review={answer}
        decisions={review.decisions}
        busy={review.busy}
        locked={busy || result.output !== ''}
        error={review.error}
        addError={review.addError}
        onKeep={review.keep}
        onAdd={review.add}
        onRemove={review.remove}
        onRemember={review.remember}
        onRetry={review.retry}
      />
    </>
  );
}
