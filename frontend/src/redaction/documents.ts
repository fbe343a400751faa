import type { RedactionResult } from '../host';
import type { Translator } from '../i18n/translator';
import { countTotal } from './review/review';

/** Accepted extensions, lower case and without the dot. */
export const documentExtensions = ['docx', 'pdf', 'md', 'txt', 'srt', 'vtt'] as const;

/** The languages a document may be in, in screen order; the catalogues name them. */
export const documentLanguages = ['en', 'de', 'es', 'fr', 'it'] as const;

export type DocumentLanguageCode = (typeof documentLanguages)[number];

export function isDocumentLanguage(code: string): code is DocumentLanguageCode {
  return (documentLanguages as readonly string[]).includes(code);
}

/** The question before redacting in another language than the one the document looks written in. */
export function languageQuestion(t: Translator, detected: string, chosen: string): string {
  return t.text('This document looks {detected}. Redact it as {chosen} anyway?', {
    detected: t.languageName(detected, true),
    chosen: t.languageName(chosen, true),
  });
}

/** The redacted document as the result names it: its file name and the language it was redacted as. */
export function documentLabel(t: Translator, path: string, language: string): string {
  return `${baseName(path)} · ${t.languageName(language)}`;
}

/** The last element of a path under either desktop family's separator; the whole path when that is empty. */
export function baseName(path: string): string {
  const last = path.split(/[/\\]/).pop() ?? '';
  return last === '' ? path : last;
}

/**
 * The text after the last "." of the whole path, lower-cased. A dotless path yields itself,
 * which is never an accepted extension since real paths carry a separator.
 */
export function extensionOf(path: string): string {
  return path.slice(path.lastIndexOf('.') + 1).toLowerCase();
}

export function isDocumentPath(path: string): boolean {
  return (documentExtensions as readonly string[]).includes(extensionOf(path));
}

/** Whether `paths` is exactly one document of an accepted type. */
export function isOneDocument(paths: string[]): boolean {
  return paths.length === 1 && isDocumentPath(paths[0]);
}

/**
 * What a question names dropped paths by: the one path, or how many there are, in English
 * like every sentence a controller keeps; the view translates it.
 */
export function droppedLabel(paths: string[]): string {
  return paths.length === 1 ? paths[0] : `${paths.length} documents`;
}

/** The number of replaced details over all categories; 0 without a result or its counts. */
export function total(result: RedactionResult | null): number {
  return countTotal(result?.counts ?? {});
}

/** The result's heading: the number written the language's way, in its plural form. */
export function redactedHeading(t: Translator, total: number): string {
  return t.plural('{count} personal details redacted', total);
}

/** What the engine says of a text file's older encoding: a fact about the file, no warning. */
const encodingNotes = [
  'Read as Western European (Windows-1252) text.',
  'Read as Western European (ISO-8859-1) text.',
];

/** A result's warnings apart from its notes on how the file was read, which sit beside its language. */
export function sortWarnings(warnings: string[]): { notes: string[]; warnings: string[] } {
  return {
    notes: warnings.filter((warning) => encodingNotes.includes(warning)),
    warnings: warnings.filter((warning) => !encodingNotes.includes(warning)),
  };
}
