import { Stack } from '@mantine/core';
import { useEffect, useRef } from 'react';
import { ConfirmDialog } from '../../components/ConfirmDialog';
import { baseName, droppedLabel, languageName } from '../documents';
import { ResultView } from '../review/ResultView';
import { setLanguageQuestion } from './sets';
import { SetPanel } from './SetPanel';
import type { SetController } from './use-set-controller';

/**
 * The working area of a set: its list, or the review of one of its copies. Both are drop
 * targets as a whole, so that documents dropped on them start over.
 */
export function SetArea({ controller: c }: { controller: SetController }) {
  const reviewed = c.documents.find((document) => document.path === c.reviewing);
  const list = useRef<HTMLDivElement>(null);
  const left = useRef('');
  // Back on the list, the keyboard carries on from the document whose review was closed, once
  // its buttons take the focus again.
  useEffect(() => {
    if (c.reviewing) {
      left.current = c.reviewing;
    } else if (left.current && !c.busy) {
      const row = [...(list.current?.querySelectorAll<HTMLElement>('li[data-path]') ?? [])].find(
        (item) => item.dataset.path === left.current,
      );
      row?.querySelector('button')?.focus();
      left.current = '';
    }
  }, [c.reviewing, c.busy]);
  return (
    <Stack gap="xl" className="result-drop-target" ref={list}>
      {reviewed?.result ? (
        <ResultView
          path={reviewed.path}
          language={reviewed.language}
          result={{ ...reviewed.result, output: reviewed.output }}
          total={reviewed.total}
          review={c.review}
          busy={c.busy}
          error={c.error}
          onSave={c.saveReviewed}
          onReveal={c.reveal}
          onReset={c.closeReview}
          resetLabel="Back to all documents"
        />
      ) : (
        <SetPanel controller={c} />
      )}
      <ConfirmDialog
        question={c.askingLanguage ? setLanguageQuestion(c.detected, c.language) : ''}
        detail="Names, places and other details are found best in the language a document is written in."
        confirmLabel={`Redact as ${languageName(c.language)}`}
        onConfirm={c.confirmLanguage}
        onCancel={c.cancelLanguage}
      />
      <ConfirmDialog
        question={c.removing ? 'Discard the redacted copy?' : ''}
        detail={`The redacted copy of ${baseName(c.removing)} has not been saved. Removing it from the set discards it.`}
        confirmLabel="Remove"
        onConfirm={c.confirmRemove}
        onCancel={c.cancelRemove}
        destructive
      />
      <ConfirmDialog
        question={c.replacing ? 'Discard the redacted copies?' : ''}
        detail={replaceDetail(c.replacing ?? [])}
        confirmLabel="Discard"
        onConfirm={c.confirmReplace}
        onCancel={c.cancelReplace}
        destructive
      />
    </Stack>
  );
}

function replaceDetail(waiting: string[]): string {
  const next = waiting.length > 0 ? ` with ${baseName(droppedLabel(waiting))}` : '';
  return `Some redacted copies have not been saved. Starting over${next} discards them.`;
}
