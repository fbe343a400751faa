import { describe, expect, it } from 'vitest';
import { makeTranslator } from '../src/i18n/translator';
import { languageDisagrees, setLanguage, setLanguageQuestion, setSummary } from '../src/redaction/set/sets';
import type { SetStep } from '../src/redaction/set/use-set-controller';

describe("a set's language", () => {
  it.each([
    [{ fr: 9, en: 2 }, 'fr'],
    [{ en: 1, de: 3, it: 3 }, 'de'],
    [{ nl: 5, es: 1 }, 'es'],
    [{}, ''],
  ])('of %j is %j', (detected, expected) => {
    expect(setLanguage(detected)).toBe(expected);
  });

  it.each([
    [{ fr: 9, en: 2 }, 'fr', true],
    [{ fr: 9 }, 'fr', false],
    [{ fr: 9 }, 'en', true],
    [{}, 'en', false],
  ])('%j disagrees with %s: %s', (detected, chosen, disagrees) => {
    expect(languageDisagrees(detected, chosen)).toBe(disagrees);
  });

  it.each([
    ['en', { en: 2, fr: 9 }, 'en', 'Of the documents looked at, 9 look French and 2 look English. Redact them all as English?'],
    ['en', { fr: 1 }, 'de', 'Of the documents looked at, 1 looks French. Redact them all as German?'],
    ['en', { de: 1, it: 3, fr: 12 }, 'fr', 'Of the documents looked at, 12 look French, 3 look Italian and 1 looks German. Redact them all as French?'],
    // Each count takes its own plural form, the languages their names inside a sentence.
    ['fr', { en: 1, fr: 1200 }, 'en', 'Parmi les documents examinés, 1\u202f200 semblent rédigés en français et 1 semble rédigé en anglais. Les anonymiser tous en anglais ?'],
    ['es', { de: 2, es: 1 }, 'es', 'De los documentos revisados, 2 parecen estar en alemán y 1 parece estar en español. ¿Anonimizarlos todos en español?'],
  ] as const)('asks in %s about %j chosen %s by naming how many look like which', (language, detected, chosen, question) => {
    expect(setLanguageQuestion(makeTranslator(language), detected, chosen)).toBe(question);
  });
});

describe("a set's summary", () => {
  const documents = (steps: SetStep[]) =>
    steps.map((step, index) => ({
      path: `/docs/${index}.txt`,
      step,
      result: null,
      language: 'en',
      total: 0,
      decisions: { keep: [], also: [] },
      output: '',
      message: '',
    }));

  it.each([
    ['en', ['done', 'saved', 'failed', 'refused', 'waiting'], '2 of 5 redacted · 1 failed · 1 refused · 1 saved'],
    ['en', ['done', 'refused', 'refused'], '1 of 3 redacted · 2 refused'],
    ['de', ['refused', 'done'], '1 von 2 anonymisiert · 1 abgelehnt'],
    ['fr', ['refused', 'refused', 'saved'], '1 sur 3 anonymisé · 2 refusés · 1 enregistré'],
  ] as const)('in %s of %j is %s', (language, steps, summary) => {
    expect(setSummary(makeTranslator(language), documents([...steps]))).toBe(summary);
  });
});
