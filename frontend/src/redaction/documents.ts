import type { RedactionResult } from '../host';
import { countTotal } from './review/review';

/** Accepted extensions, lower case and without the dot. */
export const documentExtensions = ['docx', 'pdf', 'md', 'txt', 'srt', 'vtt'] as const;

/** The languages a document may be in, in screen order. */
export const documentLanguages = [
  { code: 'en', label: 'English' },
  { code: 'de', label: 'German' },
  { code: 'es', label: 'Spanish' },
  { code: 'fr', label: 'French' },
  { code: 'it', label: 'Italian' },
] as const;

/** The display name of a language code; the code itself when it is not one of ours. */
export function languageName(code: string): string {
  return documentLanguages.find((language) => language.code === code)?.label ?? code;
}

export function isDocumentLanguage(code: string): boolean {
  return documentLanguages.some((language) => language.code === code);
}

/** The question before redacting in another language than the one the document looks written in. */
export function languageQuestion(detected: string, chosen: string): string {
  return `This document looks ${languageName(detected)}. Redact it as ${languageName(chosen)} anyway?`;
}

/** The redacted document as the result names it: its file name and the language it was redacted as. */
export function documentLabel(path: string, language: string): string {
  return `${baseName(path)} · ${languageName(language)}`;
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

/** What a question names dropped paths by: the one path, or how many there are. */
export function droppedLabel(paths: string[]): string {
  return paths.length === 1 ? paths[0] : `${paths.length} documents`;
}

/** The number of replaced details over all categories; 0 without a result or its counts. */
export function total(result: RedactionResult | null): number {
  return countTotal(result?.counts ?? {});
}

/** The result's heading: the number with the system locale's separators, in the singular for one. */
export function redactedHeading(total: number, locale = 'en'): string {
  const count = new Intl.NumberFormat(locale).format(total);
  return `${count} personal ${total === 1 ? 'detail' : 'details'} redacted`;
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
