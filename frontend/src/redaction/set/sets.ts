import type { Translator } from '../../i18n/translator';
import { isDocumentLanguage } from '../documents';
import type { SetDocument } from './use-set-controller';

/**
 * The engine's sentences for a document it cannot redact as it is: no run of the set would
 * change them, so such a document is not tried again.
 */
const refusals = [
  'This document is empty.',
  'This Word document is damaged or is not a Word document.',
  "This document's text encoding is not supported. Save it as UTF-8 and try again.",
  'This document is too large to redact. Split it into smaller documents and try again.',
  'This PDF is damaged or is not a PDF document.',
  'This PDF needs a password to open. Remove the password in the program that made it and try again.',
  'This PDF has no pages.',
];

export function isRefusal(message: string): boolean {
  return refusals.includes(message);
}

/** The documents a run takes: those waiting, and those that failed, to try again; never a refused one. */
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
  if (counted('refused') > 0) parts.push(t.plural('{count} refused', counted('refused')));
  if (saved > 0) parts.push(t.plural('{count} saved', saved));
  return parts.join(' · ');
}

/** The language most of the documents looked at are written in; empty when none is known. */
export function setLanguage(detected: Record<string, number>): string {
  const ranked = Object.entries(detected)
    .filter(([code, count]) => isDocumentLanguage(code) && count > 0)
    .sort(([, a], [, b]) => b - a);
  return ranked[0]?.[0] ?? '';
}

/** Whether some of the documents looked at seem written in another language than `chosen`. */
export function languageDisagrees(detected: Record<string, number>, chosen: string): boolean {
  return Object.entries(detected).some(([code, count]) => code !== chosen && count > 0);
}

/**
 * The one question before a set is redacted in a language some of its documents do not look
 * written in: "Of the documents looked at, 9 look French and 2 look English. …"
 */
export function setLanguageQuestion(t: Translator, detected: Record<string, number>, chosen: string): string {
  const parts = Object.entries(detected)
    .filter(([, count]) => count > 0)
    .sort(([, a], [, b]) => b - a)
    .map(([code, count]) => t.plural('{count} look {language}', count, { language: t.languageName(code, true) }));
  return t.text('Of the documents looked at, {counts}. Redact them all as {language}?', {
    counts: t.list(parts),
    language: t.languageName(chosen, true),
  });
}
