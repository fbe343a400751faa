import type { Decisions, PreviewPiece, ReviewValue } from '../../host';
import type { Translator } from '../../i18n/translator';

/**
 * The kinds of detail a value can be, in the order the review lists them; the catalogues
 * name them, while placeholders such as [PERSON_1] keep the code in every language.
 */
export const reviewKinds = [
  'PERSON',
  'LOCATION',
  'ORG',
  'DATE',
  'EMAIL',
  'PHONE',
  'GPS',
  'IBAN',
  'CARD',
  'ID',
  'PLATE',
  'IP',
] as const;

export type KindCode = (typeof reviewKinds)[number];

/** The longest word or phrase the user may add, in characters. */
export const longestAddition = 200;

export const noDecisions: Decisions = { keep: [], also: [] };

function kindRank(code: string): number {
  const rank = (reviewKinds as readonly string[]).indexOf(code);
  return rank < 0 ? reviewKinds.length : rank;
}

/** What the host's review call takes: empty for the run as it redacted, else the whole set. */
export function encodeDecisions(decisions: Decisions): string {
  if (decisions.keep.length === 0 && decisions.also.length === 0) return '';
  return JSON.stringify({ keep: decisions.keep, also: decisions.also });
}

const sameText = (a: string, b: string) => a.toLocaleLowerCase() === b.toLocaleLowerCase();

/** The decisions with `values` kept as written (or redacted again, when `kept` is false). */
export function withKept(decisions: Decisions, values: string[], kept: boolean): Decisions {
  const others = decisions.keep.filter((value) => !values.includes(value));
  return { ...decisions, keep: kept ? [...others, ...values] : others };
}

/** The decisions with the added value matching `value` (in any case) taken back. */
export function withoutAddition(decisions: Decisions, value: string): Decisions {
  return { ...decisions, also: decisions.also.filter((added) => !sameText(added.value, value)) };
}

/** Why `value` cannot be added to `decisions`, in English for the view to translate; empty when it can. */
export function additionProblem(value: string, decisions: Decisions): string {
  const trimmed = value.trim();
  if (trimmed === '') return 'Type the word or phrase to redact.';
  if (trimmed.length > longestAddition)
    return `A word or phrase to redact can be at most ${longestAddition} characters long.`;
  if (decisions.also.some((added) => sameText(added.value, trimmed))) return `“${trimmed}” is already added.`;
  return '';
}

/** What the user's decisions changed, as the summary says it; empty when they changed nothing. */
export function changeSummary(t: Translator, changes: { kept: number; added: number }): string {
  const { kept, added } = changes;
  if (kept > 0 && added > 0) return t.plural('{count} values kept as written, {added} added', kept, { added });
  if (kept > 0) return t.plural('{count} values kept as written', kept);
  if (added > 0) return t.plural('{count} values added', added);
  return '';
}

/** The replacements over all kinds. */
export function countTotal(counts: Record<string, number>): number {
  return Object.values(counts).reduce((sum, count) => sum + count, 0);
}

/** Values of one kind, as the list shows them. */
export interface KindGroup {
  kind: string;
  values: ReviewValue[];
}

/**
 * The values of `kind` (all kinds when empty) whose text or placeholder holds `search`, grouped
 * by kind in the review's order of kinds; each group keeps the document's order.
 */
export function groupValues(values: ReviewValue[], kind: string, search: string): KindGroup[] {
  const needle = search.trim().toLocaleLowerCase();
  const groups = new Map<string, ReviewValue[]>();
  for (const value of values) {
    if (kind && value.kind !== kind) continue;
    const text = `${value.value}\n${value.placeholder}`.toLocaleLowerCase();
    if (needle && !text.includes(needle)) continue;
    groups.set(value.kind, [...(groups.get(value.kind) ?? []), value]);
  }
  return [...groups.entries()]
    .map(([code, members]) => ({ kind: code, values: members }))
    .sort((a, b) => kindRank(a.kind) - kindRank(b.kind));
}

/** Each of `codes` once, in the review's order of kinds. */
export function orderKinds(codes: string[]): string[] {
  return [...new Set(codes)].sort((a, b) => kindRank(a) - kindRank(b));
}

/**
 * How the preview lays out the copy of `document`: Markdown as its source in monospace,
 * subtitles cue by cue, anything else paragraph by paragraph.
 */
export function previewLayout(document: string): 'source' | 'cues' | 'paragraphs' {
  const extension = document.toLowerCase().split('.').pop();
  if (extension === 'md') return 'source';
  if (extension === 'srt' || extension === 'vtt') return 'cues';
  return 'paragraphs';
}

/** Characters of preview shown per "Show more": about two printed pages. */
export const previewPage = 6000;

/**
 * The start of `units` up to `limit` characters, cut inside a piece where the limit falls there;
 * `more` tells whether anything was left out.
 */
export function previewStart(units: PreviewPiece[][], limit: number): { units: PreviewPiece[][]; more: boolean } {
  const shown: PreviewPiece[][] = [];
  let left = limit;
  for (const unit of units) {
    if (left <= 0) return { units: shown, more: true };
    const pieces: PreviewPiece[] = [];
    shown.push(pieces);
    for (const piece of unit) {
      if (left <= 0) return { units: shown, more: true };
      // A placeholder or kept value is never cut, so what it marks stays readable.
      const whole = piece.kind !== undefined || piece.text.length <= left;
      pieces.push(whole ? piece : { text: piece.text.slice(0, left) });
      left -= piece.text.length;
      if (!whole) return { units: shown, more: true };
    }
  }
  return { units: shown, more: false };
}
