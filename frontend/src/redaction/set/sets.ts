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
export function setSummary(documents: SetDocument[]): string {
  const counted = (step: SetDocument['step']) => documents.filter((document) => document.step === step).length;
  const saved = counted('saved');
  const parts = [`${counted('done') + saved} of ${documents.length} redacted`];
  if (counted('failed') > 0) parts.push(`${counted('failed')} failed`);
  if (saved > 0) parts.push(`${saved} saved`);
  return parts.join(' · ');
}
