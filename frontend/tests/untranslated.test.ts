import { readdirSync, readFileSync } from 'node:fs';
import { join, relative } from 'node:path';
import { describe, expect, it } from 'vitest';

/** The product's name is the same in every language. */
const sameInEveryLanguage = new Set(['Deza Redact']);

const source = join(__dirname, '../src');

/** Words a view writes straight into its markup or props instead of taking them from the catalogue. */
function untranslated(view: string): string[] {
  const found: string[] = [];
  for (const match of view.matchAll(/>([^<>{}]*)</g)) {
    const text = match[1].trim();
    if (/[A-Za-z]{2,}/.test(text) && !/[=&|;(),]/.test(text)) found.push(text);
  }
  const props = /\b(label|title|description|placeholder|aria-label|confirmLabel|detail|question|resetLabel)="([^"]*)"/g;
  for (const match of view.matchAll(props)) if (/[A-Za-z]{2,}/.test(match[2])) found.push(match[2]);
  return found.filter((text) => !sameInEveryLanguage.has(text));
}

describe('the views', () => {
  it.each([
    ['a text between tags', '<Text size="sm">Your original is unchanged.</Text>', ['Your original is unchanged.']],
    ['a label prop', '<Radio.Group label="Document language" value={value}>', ['Document language']],
    ['text from the catalogue', "<Text size=\"sm\">{t.text('Your original is unchanged.')}</Text>", []],
    ['the product name', '<VisuallyHidden component="h1">Deza Redact</VisuallyHidden>', []],
    ['a comparison in code', 'if (count > 0 && left < limit) return;', []],
  ])('find %s', (_, view, words) => {
    expect(untranslated(view)).toEqual(words);
  });

  it('take every word they show from the catalogue', () => {
    const views = readdirSync(source, { recursive: true, encoding: 'utf8' }).filter((file) => file.endsWith('.tsx'));
    const found = views.flatMap((file) =>
      untranslated(readFileSync(join(source, file), 'utf8')).map((text) => `${relative(source, join(source, file))}: ${text}`),
    );
    expect(views.length).toBeGreaterThan(10);
    expect(found).toEqual([]);
  });
});
