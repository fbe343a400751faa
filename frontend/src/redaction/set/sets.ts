import type { Translator } from '../../i18n/translator';
import type { SetDocument } from './use-set-controller';

/** The documents a run takes: those waiting, and those that failed, to try again. */
export function toRedact(documents: SetDocument[]): SetDocument[] {
  return documents.filter((document) => document.step === 'waiting' || document.step === 'failed');
}

/** Whether some copy of the set is redacted and not saved. */
export function hasUnsaved(documents: SetDocument[]): boolean {
  return documents.some((document) => document.step === 'done');
}

/** How far the set is, as its heading's line says it: "2 of 5 redacted · 1 failed · 1 saved". */
export function setSummary(t: Translator, documents: SetDocument[]): string {
  const counted = (step: SetDocument['step']) => documents.filter((document) => document.step === step).length;
  const saved = counted('saved');
  const parts = [t.plural('{count} of {total} redacted', counted('done') + saved, { total: documents.length })];
  if (counted('failed') > 0) parts.push(t.plural('{count} failed', counted('failed')));
  if (saved > 0) parts.push(t.plural('{count} saved', saved));
  return parts.join(' · ');
}
