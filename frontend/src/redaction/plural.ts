/** A count as the interface writes it, thousands grouped: "11,000". */
export function formatCount(count: number): string {
  return new Intl.NumberFormat('en').format(count);
}

/** "1 document", "3 documents": a count with its noun, in the singular for one. */
export function countOf(count: number, noun: string): string {
  return `${formatCount(count)} ${count === 1 ? noun : `${noun}s`}`;
}
