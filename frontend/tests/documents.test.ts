import { describe, expect, it } from 'vitest';
import { makeTranslator } from '../src/i18n/translator';
import { baseName, isDocumentPath, redactedHeading, sortWarnings, total } from '../src/redaction/documents';

describe('baseName', () => {
  it.each([
    ['/Users/me/q3.docx', 'q3.docx'],
    ['C:\\Reports\\q3.docx', 'q3.docx'],
    ['C:\\Reports/mixed\\q3.docx', 'q3.docx'],
    ['notes.md', 'notes.md'],
    ['/Users/me/folder/', '/Users/me/folder/'],
    ['C:\\Reports\\', 'C:\\Reports\\'],
  ])('%s -> %s', (path, expected) => {
    expect(baseName(path)).toBe(expected);
  });
});

describe('isDocumentPath', () => {
  it.each([
    ['/docs/report.docx', true],
    ['/docs/Notes.TXT', true],
    ['/docs/a.b/talk.Srt', true],
    ['/docs/captions.vtt', true],
    ['/docs/readme.md', true],
    ['/docs/README', false],
    ['/docs/archive.old/README', false],
    ['/docs/report.docx.', false],
    ['/docs/Scan.PDF', true],
    ['/docs/report.xlsx', false],
    ['/docs/report.docx.bak', false],
    ['', false],
  ])('%s -> %s', (path, accepted) => {
    expect(isDocumentPath(path)).toBe(accepted);
  });
});

describe('total', () => {
  it.each([
    ['no result', null, 0],
    ['absent counts', { output: '', warnings: [] }, 0],
    ['null counts', { output: '', warnings: [], counts: null }, 0],
    ['empty counts', { output: '', warnings: [], counts: {} }, 0],
    ['two categories', { output: '', warnings: [], counts: { PERSON: 2, EMAIL: 1 } }, 3],
    ['zero entries', { output: '', warnings: [], counts: { PERSON: 0, DATE: 4 } }, 4],
  ])('%s', (_name, result, expected) => {
    expect(total(result)).toBe(expected);
  });
});

describe('redactedHeading', () => {
  it.each([
    [1, 'en', '1 personal detail redacted'],
    [0, 'en', '0 personal details redacted'],
    [84481, 'en', '84,481 personal details redacted'],
    [1, 'de', '1 persönliche Angabe anonymisiert'],
    [84481, 'de', '84.481 persönliche Angaben anonymisiert'],
    // French counts 0 and 1 alike, and words a million apart.
    [0, 'fr', '0 donnée personnelle anonymisée'],
    [2, 'fr', '2 données personnelles anonymisées'],
    [1000000, 'fr', '1\u202f000\u202f000 de données personnelles anonymisées'],
    [1, 'es', '1 dato personal anonimizado'],
    [1000000, 'it', '1.000.000 di dati personali anonimizzati'],
  ] as const)('%i in %s -> %s', (n, language, heading) => {
    expect(redactedHeading(makeTranslator(language), n)).toBe(heading);
  });
});

describe('sortWarnings', () => {
  it.each([
    [['Read as Western European (ISO-8859-1) text.'], ['Read as Western European (ISO-8859-1) text.'], []],
    [['Comments were not scanned.', 'Read as Western European (Windows-1252) text.'], ['Read as Western European (Windows-1252) text.'], ['Comments were not scanned.']],
    [[], [], []],
  ])('sorts %j into notes %j and warnings %j', (given, notes, warnings) => {
    expect(sortWarnings(given)).toEqual({ notes, warnings });
  });
});
