import { readdirSync, readFileSync } from 'node:fs';
import { join, relative } from 'node:path';

/**
 * The sentences the host and the engine can send the page, read from their sources: each
 * string literal that reads as a sentence, with "{}" where a concatenation or an f-string puts
 * a value. The command line's own texts stay English and are left out.
 */

const root = join(__dirname, '../..');

function files(folder: string, extensions: string[]): string[] {
  return readdirSync(join(root, folder), { withFileTypes: true, recursive: true })
    .filter((entry) => entry.isFile() && extensions.some((extension) => entry.name.endsWith(extension)))
    .map((entry) => join(entry.parentPath ?? entry.path, entry.name));
}

/** A literal's text with its escapes read. */
function unescape(body: string): string {
  return body.replace(/\\(.)/g, (_, c: string) => ({ n: '\n', t: '\t' })[c] ?? c);
}

/** The source with comments blanked, so that their quotes and apostrophes count for nothing. */
function withoutCppComments(source: string): string {
  return source.replace(/"(?:[^"\\\n]|\\.)*"|\/\/[^\n]*|\/\*[\s\S]*?\*\//g, (found) =>
    found.startsWith('"') ? found : ' '.repeat(found.length),
  );
}

/** Skips one operand of a "+" chain that is not a literal; returns where it ends. */
function skipExpression(source: string, at: number): number {
  let depth = 0;
  for (let i = at; i < source.length; i++) {
    const c = source[i];
    if (c === '"') {
      i = source.indexOf('"', i + 1);
      continue;
    }
    if ('([{'.includes(c)) depth++;
    else if (')]}'.includes(c)) {
      if (depth === 0) return i;
      depth--;
    } else if (c === ':' && source[i + 1] === ':') {
      i++;
    } else if (depth === 0 && '+,;?:'.includes(c)) return i;
  }
  return source.length;
}

const literal = /"((?:[^"\\\n]|\\.)*)"/y;

/**
 * Where a text always goes to the page, whatever it looks like: a failure's text, and a setup
 * step's name, which ends without a stop.
 */
const sentToPage = /(std::unexpected\(|progress\(|stage =)$/;

export interface Found {
  text: string;
  sent: boolean;
}

/** The "+" chains of C++ literals and other operands, as templates. */
export function cppTemplates(source: string): Found[] {
  const found: Found[] = [];
  const clean = withoutCppComments(source);
  const start = /"((?:[^"\\\n]|\\.)*)"/g;
  let match: RegExpExecArray | null;
  while ((match = start.exec(clean))) {
    const before = clean.slice(0, match.index).trimEnd();
    // A literal inside a chain was taken with the chain's first literal.
    if (before.endsWith('+') && /"\s*\+$/.test(before)) continue;
    let text = (before.endsWith('+') ? '{}' : '') + unescape(match[1]);
    let at = match.index + match[0].length;
    for (;;) {
      const rest = clean.slice(at);
      const plus = /^\s*\+\s*/.exec(rest);
      if (!plus) break;
      at += plus[0].length;
      literal.lastIndex = at;
      const next = literal.exec(clean);
      if (next) {
        text += unescape(next[1]);
        at = literal.lastIndex;
      } else {
        text += '{}';
        at = skipExpression(clean, at);
      }
    }
    start.lastIndex = at;
    found.push({ text, sent: sentToPage.test(before.replace(/\s+$/, '')) });
  }
  return found;
}

/**
 * Python literals outside docstrings and comments. An f-string's field that names a text
 * constant of the module takes its text; any other field becomes "{}".
 */
export function pythonTemplates(source: string): Found[] {
  const clean = source
    .replace(/("""|''')[\s\S]*?\1/g, ' ')
    .replace(/(["'])(?:(?!\1)[^\\\n]|\\.)*\1|#[^\n]*/g, (found) => (found.startsWith('#') ? ' ' : found));
  const constants = new Map(
    [...clean.matchAll(/^(\w+) = (["'])((?:(?!\2)[^\\\n]|\\.)*)\2$/gm)].map((m) => [m[1], unescape(m[3])]),
  );
  const found: Found[] = [];
  let end = -1;
  for (const match of clean.matchAll(/(\b[fFrR]{0,2})?(["'])((?:(?!\2)[^\\\n]|\\.)*)\2/g)) {
    const text = unescape(match[3]);
    const filled = /f/i.test(match[1] ?? '')
      ? text.replace(/\{([^{}]*)\}/g, (_, field: string) => constants.get(field) ?? '{}')
      : text;
    // Literals with nothing but spacing between them are one text, as Python joins them.
    const joined = found.length > 0 && /^\s+$/.test(clean.slice(end, match.index));
    if (joined) found[found.length - 1].text += filled;
    else found.push({ text: filled, sent: false });
    end = match.index + match[0].length;
  }
  return found;
}

/** Whether a template reads as a sentence for the user: a capital or a value first, words, an end. */
export function readsAsSentence({ text, sent }: Found): boolean {
  if (sent) return true;
  return /^(\{\}|[A-Z])/.test(text) && /[a-z]{2,} [a-z]/i.test(text) && /([.?!]|\{\})$/.test(text);
}

export interface SentSentence {
  /** The sentence, "{}" where a value goes. */
  text: string;
  /** The source file it was read from, relative to the project. */
  file: string;
}

export function sentSentences(): SentSentence[] {
  const sources = [
    ...files('src', ['.cpp', '.hpp'])
      // The window's own dialogs carry their translations beside their English.
      .filter((file) => !/^src\/(cli\/|app\/native_texts\.cpp)/.test(relative(root, file)))
      .map((file) => ({ file, texts: cppTemplates(readFileSync(file, 'utf8')) })),
    ...files('python', ['.py']).map((file) => ({ file, texts: pythonTemplates(readFileSync(file, 'utf8')) })),
  ];
  return sources.flatMap(({ file, texts }) =>
    texts.filter(readsAsSentence).map(({ text }) => ({ text, file: relative(root, file) })),
  );
}
