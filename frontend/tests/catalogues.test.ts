import { readdirSync, readFileSync } from 'node:fs';
import { join } from 'node:path';
import { describe, expect, it } from 'vitest';
import type { PluralForms } from '../src/i18n/catalogue';
import { textKeys } from '../src/i18n/en';
import { catalogues, interfaceLanguages } from '../src/i18n/languages';
import { documentLanguages } from '../src/redaction/documents';
import { reviewKinds } from '../src/redaction/review/review';
import { cppTemplates, pythonTemplates, readsAsSentence, sentSentences } from './sent-sentences';

const valueNames = (text: string) => [...text.matchAll(/\{(\w+)\}/g)].map((match) => match[1]).sort();
/** A text with its values unnamed, as the sources' templates have them. */
const shape = (text: string) => text.replace(/\{\w*\}/g, '{}');
const codes = interfaceLanguages.map((language) => language.code);

describe.each(codes)('the %s catalogue', (code) => {
  const catalogue = catalogues[code];

  it('translates every text and keeps the values it names', () => {
    const faults = textKeys.flatMap((key) => {
      const text = (catalogue.texts as Record<string, unknown>)[key];
      if (typeof text !== 'string' || text.trim() === '') return [`${key}: no translation`];
      return valueNames(text).join() === valueNames(key).join() ? [] : [`${key}: values ${valueNames(text)}`];
    });
    expect(faults).toEqual([]);
    expect(Object.keys(catalogue.texts).sort()).toEqual([...textKeys].sort());
  });

  it('has each plural form the language tells apart, each with the count', () => {
    const needed = new Intl.PluralRules(code).resolvedOptions().pluralCategories as (keyof PluralForms)[];
    const faults = Object.entries(catalogues.en.plurals).flatMap(([key, english]) => {
      const forms = (catalogue.plurals as Record<string, PluralForms | undefined>)[key];
      return needed.flatMap((category) => {
        const form = forms?.[category];
        if (!form) return [`${key}: no "${category}" form`];
        return valueNames(form).join() === valueNames(english.other).join() ? [] : [`${key} (${category}): ${form}`];
      });
    });
    expect(faults).toEqual([]);
    expect(Object.keys(catalogue.plurals).sort()).toEqual(Object.keys(catalogues.en.plurals).sort());
  });

  it('names every kind and every document language', () => {
    for (const kind of reviewKinds)
      for (const name of Object.values(catalogue.kinds[kind])) expect(name.trim(), kind).not.toBe('');
    for (const language of documentLanguages)
      for (const name of Object.values(catalogue.languages[language])) expect(name.trim(), language).not.toBe('');
  });
});

describe('the sentences sent to the page', () => {
  it('each have an English key, so that every catalogue translates them', () => {
    const keys = new Set(textKeys.map(shape));
    const missing = sentSentences()
      .filter(({ text }) => !keys.has(shape(text)))
      .map(({ file, text }) => `${file}: ${text}`);
    expect(missing).toEqual([]);
  });

  it('leave no text in the catalogues that neither the page nor a source still uses', () => {
    const source = join(__dirname, '../src');
    const page = readdirSync(source, { recursive: true, encoding: 'utf8' })
      .filter((file) => /\.tsx?$/.test(file) && !/^i18n\/(en|de|es|fr|it)\.ts$/.test(file))
      .map((file) => readFileSync(join(source, file), 'utf8'))
      // A template literal's values count as the catalogue's "{name}".
      .flatMap((text) => [text, text.replace(/\$\{[^}]*\}/g, '{}')])
      .join('\n');
    const sent = new Set(sentSentences().map(({ text }) => shape(text)));
    const unused = textKeys.filter((key) => !sent.has(shape(key)) && !shape(page).includes(shape(key)));
    expect(unused).toEqual([]);
  });

  it('are found in the host, the shell and the engine alike', () => {
    const found = new Map(sentSentences().map(({ text, file }) => [text, file]));
    expect(found.get('Please wait for the current task to finish.')).toBe('src/engine/messages.hpp');
    expect(found.get('Downloading {} language support')).toBe('src/engine/setup/setup.cpp');
    expect(found.get("default directory '{}' does not exist")).toBe('src/shell/gtk/dialogs.cpp');
    expect(found.get('A word or phrase to redact can have at most {} characters.')).toBe(
      'python/zara_deroru/review/decisions.py',
    );
    // The native dialogs carry their own translations; the command line stays English.
    expect([...found.values()].filter((file) => /^src\/(cli\/|app\/native_texts)/.test(file))).toEqual([]);
  });

  it.each([
    ['a failure with a value inside', 'return std::unexpected("Server said " + std::to_string(code) + ". Retry.");', ['Server said {}. Retry.']],
    ['a value first', 'return std::unexpected(label + " is not a method.");', ['{} is not a method.']],
    ['a choice between texts', 'f("Must be a " + (flag ? "flag." : "text."));', ['Must be a {}']],
    ['a step without a stop', 'progress("Installing the engine", 25);', ['Installing the engine']],
    ['a lower-case failure', 'return std::unexpected("default folder \'" + folder + "\' is gone");', ["default folder '{}' is gone"]],
    ['a comment', '// "This is not sent to anyone."\nint x;', []],
    ['a word that is no sentence', 'auto program = "open";', []],
  ])('reads C++: %s', (_, source, sentences) => {
    expect(cppTemplates(source).filter(readsAsSentence).map(({ text }) => text)).toEqual(sentences);
  });

  it.each([
    ['a constant', 'EMPTY = "This document is empty."', ['This document is empty.']],
    ['an f-string of a constant', 'TAIL = "is kept unchanged."\nW = f"Each field {TAIL}"', ['Each field is kept unchanged.']],
    ['an f-string of a number', 'LONG = f"At most {MAX} characters are taken."', ['At most {} characters are taken.']],
    ['literals that Python joins', 'FULL = (\n    "Not enough space in {folder}. "\n    "Free some there."\n)', ['Not enough space in {folder}. Free some there.']],
    ['a docstring', 'def f():\n    """Return the answer for the user."""\n', []],
    ['a comment', '# "Not sent to anyone at all."', []],
  ])('reads Python: %s', (_, source, sentences) => {
    expect(pythonTemplates(source).filter(readsAsSentence).map(({ text }) => text)).toEqual(sentences);
  });
});
