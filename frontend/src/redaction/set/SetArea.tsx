import { Stack } from '@mantine/core';
import { useEffect, useRef } from 'react';
import { ConfirmDialog } from '../../components/ConfirmDialog';
import { useTranslator } from '../../i18n/translator-context';
import type { Translator } from '../../i18n/translator';
import { baseName } from '../documents';
import { ResultView } from '../review/ResultView';
import { setLanguageQuestion } from './sets';
import { SetPanel } from './SetPanel';
import type { SetController } from './use-set-controller';

/**
 * The working area of a set: its list, or the review of one of its copies. Both are drop
 * targets as a whole, so that documents dropped on them start over.
 */
export function SetArea({ controller: c }: { controller: SetController }) {
  const t = useTranslator();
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
          resetLabel={t.text('Back to all documents')}
        />
      ) : (
        <SetPanel controller={c} />
      )}
      <ConfirmDialog
        question={c.askingLanguage ? setLanguageQuestion(t, c.detected, c.language) : ''}
        detail={t.text('Names, places and other details are found best in the language a document is written in.')}
        confirmLabel={t.text('Redact as {language}', { language: t.languageName(c.language, true) })}
        onConfirm={c.confirmLanguage}
        onCancel={c.cancelLanguage}
      />
      <ConfirmDialog
        question={c.removing ? t.text('Discard the redacted copy?') : ''}
        detail={t.text('The redacted copy of {name} has not been saved. Removing it from the set discards it.', {
          name: baseName(c.removing ?? ''),
        })}
        confirmLabel={t.text('Remove')}
        onConfirm={c.confirmRemove}
        onCancel={c.cancelRemove}
        destructive
      />
      <ConfirmDialog
        question={c.replacing ? t.text('Discard the redacted copies?') : ''}
        detail={replaceDetail(t, c.replacing ?? [])}
        confirmLabel={t.text('Discard')}
        onConfirm={c.confirmReplace}
        onCancel={c.cancelReplace}
        destructive
      />
    </Stack>
  );
}

function replaceDetail(t: Translator, waiting: string[]): string {
  if (waiting.length === 0) return t.text('Some redacted copies have not been saved. Starting over discards them.');
  const name = waiting.length === 1 ? baseName(waiting[0]) : t.plural('{count} documents', waiting.length);
  return t.text('Some redacted copies have not been saved. Starting over with {name} discards them.', { name });
}
