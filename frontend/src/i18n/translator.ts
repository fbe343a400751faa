import type { DocumentLanguageCode } from '../redaction/documents';
import type { KindCode } from '../redaction/review/review';
import type { Catalogue, KindName, PluralForms } from './catalogue';
import { catalogues, type InterfaceLanguageCode } from './languages';
import type { PluralKey, TextKey } from './en';

export type Values = Record<string, string | number>;

/** The page's words in one interface language. */
export interface Translator {
  language: InterfaceLanguageCode;
  /** A text of the page with its values filled in; numbers are written the language's way. */
  text(key: TextKey, values?: Values): string;
  /** A text that changes with `count`, chosen by the language's plural rules. */
  plural(key: PluralKey, count: number, values?: Values): string;
  number(value: number, fractionDigits?: number): string;
  /** Items joined the language's way: "9 look French, 3 look Italian and 1 looks German". */
  list(items: string[]): string;
  /** A whole percentage, such as "42 %" in French. */
  percent(value: number): string;
  /**
   * A sentence that arrives as a value, in English: the host's, the engine's, or one of the
   * page's own kept in a controller. Its translation, values carried over; itself when no
   * catalogue holds it.
   */
  sentence(english: string): string;
  /** A document language's name, on its own or inside a sentence. */
  languageName(code: string, inSentence?: boolean): string;
  /** A kind's names; the code itself for a kind the page does not know. */
  kind(code: string): KindName;
}

const placeholder = /\{(\w+)\}/g;

function escaped(text: string): string {
  return text.replace(/[.*+?^$()|[\]\\]/g, '\\$&');
}

interface Template<K> {
  key: K;
  pattern: RegExp;
  names: string[];
}

/** An English text with values as a pattern that finds the values in a sentence. */
function template<K>(key: K, english: string): Template<K> {
  const names = [...english.matchAll(placeholder)].map((match) => match[1]);
  const pattern = new RegExp(`^${escaped(english).replace(/\{\w+\}/g, '([\\s\\S]+?)')}$`);
  return { key, pattern, names };
}

const hasValues = (text: string) => /\{\w+\}/.test(text);

/** The English texts with values, and the English forms of the plural texts, as patterns. */
const englishTemplates = {
  texts: (Object.keys(catalogues.en.texts) as TextKey[]).filter(hasValues).map((key) => template(key, key)),
  plurals: (Object.entries(catalogues.en.plurals) as [PluralKey, PluralForms][]).flatMap(([key, forms]) =>
    [forms.one, forms.other].map((english) => template(key, english)),
  ),
};

/** The document languages by their English names, which the host's sentences carry. */
const englishLanguageNames = new Map(
  Object.entries(catalogues.en.languages).map(([code, name]) => [name.label, code as DocumentLanguageCode]),
);

function matched<K>(found: RegExpExecArray, { names }: Template<K>): Values {
  return Object.fromEntries(names.map((name, i) => [name, found[i + 1]]));
}

export function makeTranslator(language: InterfaceLanguageCode): Translator {
  const catalogue: Catalogue = catalogues[language];
  const numbers = new Map<number, Intl.NumberFormat>();
  const number = (value: number, fractionDigits = 0) => {
    let format = numbers.get(fractionDigits);
    if (!format) {
      format = new Intl.NumberFormat(language, {
        minimumFractionDigits: fractionDigits,
        maximumFractionDigits: fractionDigits,
      });
      numbers.set(fractionDigits, format);
    }
    return format.format(value);
  };
  const fill = (text: string, values: Values = {}) =>
    text.replace(placeholder, (whole, name: string) => {
      const value = values[name];
      if (value === undefined) return whole;
      return typeof value === 'number' ? number(value) : value;
    });
  const texts = catalogue.texts as Record<string, string>;
  const rules = new Intl.PluralRules(language);
  // The page's English is British, as are the lists in the host's sentences: no comma before "and".
  const lists = new Intl.ListFormat(language === 'en' ? 'en-GB' : language, { type: 'conjunction' });
  const languageName = (code: string, inSentence = false) => {
    const name = catalogue.languages[code as DocumentLanguageCode];
    if (!name) return code;
    return inSentence ? name.inSentence : name.label;
  };
  // A value the host put in a sentence stays as it is, such as a path, but for a "{reason}",
  // which is a sentence of its own, a "{pages}" list ("2, 5 and 7") listed the window
  // language's way, and a "{language}" or "{languages}", a list of English names ("German and
  // French") named in the window's language.
  const carried = (values: Values): Values =>
    Object.fromEntries(
      Object.entries(values).map(([name, value]) => {
        if (name === 'reason') return [name, sentence(String(value))];
        const parts = String(value).split(/, | and /);
        if (name === 'pages') return [name, lists.format(parts)];
        if (name !== 'language' && name !== 'languages') return [name, value];
        const codes = parts.map((part) => englishLanguageNames.get(part));
        if (codes.some((code) => code === undefined)) return [name, value];
        return [name, lists.format(codes.map((code) => languageName(code!, true)))];
      }),
    );
  function sentence(english: string): string {
    if (Object.hasOwn(texts, english)) return texts[english];
    for (const found of englishTemplates.texts) {
      const values = found.pattern.exec(english);
      if (values) return fill(catalogue.texts[found.key], carried(matched(values, found)));
    }
    for (const found of englishTemplates.plurals) {
      const values = found.pattern.exec(english);
      const { count, ...others } = values ? matched(values, found) : {};
      if (values && /^\d+$/.test(String(count))) return plural(found.key, Number(count), others);
    }
    return english;
  }
  const plural = (key: PluralKey, count: number, values?: Values) => {
    const forms = catalogue.plurals[key];
    const form = forms[rules.select(count) as keyof PluralForms] ?? forms.other;
    return fill(form, { ...values, count });
  };
  const percents = new Intl.NumberFormat(language, { style: 'percent', maximumFractionDigits: 0 });

  return {
    language,
    text: (key, values) => fill(catalogue.texts[key], values),
    plural,
    number,
    list: (items) => lists.format(items),
    percent: (value) => percents.format(value / 100),
    sentence,
    languageName,
    kind: (code) => catalogue.kinds[code as KindCode] ?? { label: code, heading: code, keepAll: code, keepAllShown: code },
  };
}
