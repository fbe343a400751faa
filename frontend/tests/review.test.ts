import { describe, expect, it } from 'vitest';
import type { PreviewPiece } from '../src/host';
import { makeTranslator } from '../src/i18n/translator';
import { changeSummary, encodeDecisions, groupValues, orderKinds, previewStart } from '../src/redaction/review/review';
import { review, value } from './review-fixture';

describe('changeSummary', () => {
  it.each([
    [0, 0, ''],
    [1, 0, '1 value kept as written'],
    [2, 1, '2 values kept as written, 1 added'],
    [1, 2, '1 value kept as written, 2 added'],
    [0, 1, '1 value added'],
    [0, 3, '3 values added'],
  ])('%i kept, %i added: "%s"', (kept, added, text) => {
    expect(changeSummary(makeTranslator('en'), { kept, added })).toBe(text);
  });

  it.each([
    ['de', 2, 1, '2 Werte unverändert gelassen, 1 hinzugefügt'],
    ['fr', 1, 0, '1 valeur laissée telle quelle'],
    ['it', 0, 2, '2 valori aggiunti'],
  ] as const)('in %s: %i kept, %i added: "%s"', (language, kept, added, text) => {
    expect(changeSummary(makeTranslator(language), { kept, added })).toBe(text);
  });
});

describe('kinds', () => {
  it.each([
    ['ID', 'Identity numbers'],
    ['PLATE', 'Vehicle plates'],
    ['IP', 'IP addresses'],
    ['CARD', 'Card numbers'],
    ['SOMETHING', 'SOMETHING'],
  ])('%s is headed "%s"', (code, heading) => {
    expect(makeTranslator('en').kind(code).heading).toBe(heading);
  });

  it('lists identifiers, plates and addresses after the accounts and before kinds it does not know', () => {
    expect(orderKinds(['SOMETHING', 'IP', 'PERSON', 'ID', 'CARD', 'PLATE'])).toEqual(['PERSON', 'CARD', 'ID', 'PLATE', 'IP', 'SOMETHING']);
  });
});

describe('encodeDecisions', () => {
  it.each([
    [{ keep: [], also: [] }, ''],
    [{ keep: ['Lyon'], also: [] }, '{"keep":["Lyon"],"also":[]}'],
    [{ keep: [], also: [{ value: 'Porthos', kind: 'PERSON' }] }, '{"keep":[],"also":[{"value":"Porthos","kind":"PERSON"}]}'],
  ])('%j', (decisions, text) => {
    expect(encodeDecisions(decisions)).toBe(text);
  });
});

describe('groupValues', () => {
  const values = [
    value({ value: 'Lyon', kind: 'LOCATION', placeholder: '[LOCATION_1]' }),
    value({ value: 'Claire Dubois' }),
    value({ value: 'claire@example.fr', kind: 'EMAIL', placeholder: '[EMAIL_1]' }),
    value({ value: 'Monsieur', placeholder: '[PERSON_2]' }),
    value({ value: 'Zorglub', kind: 'ALIEN', placeholder: '[ALIEN_1]' }),
  ];
  const shape = (kind: string, search: string) =>
    groupValues(values, kind, search).map((g) => [g.kind, g.values.map((v) => v.value)]);

  it.each([
    ['', '', [['PERSON', ['Claire Dubois', 'Monsieur']], ['LOCATION', ['Lyon']], ['EMAIL', ['claire@example.fr']], ['ALIEN', ['Zorglub']]]],
    ['PERSON', '', [['PERSON', ['Claire Dubois', 'Monsieur']]]],
    ['', ' CLAIRE ', [['PERSON', ['Claire Dubois']], ['EMAIL', ['claire@example.fr']]]],
    ['', 'person_2', [['PERSON', ['Monsieur']]]],
    ['EMAIL', 'lyon', []],
  ])('kind %j, search %j', (kind, search, expected) => {
    expect(shape(kind, search)).toEqual(expected);
  });
});

describe('previewStart', () => {
  const units: PreviewPiece[][] = [
    [{ text: 'abcde' }, { text: '[PERSON_1]', kind: 'PERSON' }],
    [{ text: 'fghij' }],
  ];
  const texts = (limit: number) => {
    const shown = previewStart(units, limit);
    return [shown.units.map((unit) => unit.map((piece) => piece.text).join('')), shown.more];
  };

  it.each([
    [3, ['abc'], true],
    [5, ['abcde'], true],
    // A placeholder is never cut, even past the limit.
    [7, ['abcde[PERSON_1]'], true],
    [15, ['abcde[PERSON_1]'], true],
    [17, ['abcde[PERSON_1]', 'fg'], true],
    [20, ['abcde[PERSON_1]', 'fghij'], false],
    [100, ['abcde[PERSON_1]', 'fghij'], false],
  ])('%i characters', (limit, shown, more) => {
    expect(texts(limit)).toEqual([shown, more]);
  });

  it('shows a whole short review at once', () => {
    expect(previewStart(review().preview, 6000)).toEqual({ units: review().preview, more: false });
  });
});
