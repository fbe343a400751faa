/** "1 document", "3 documents": a count with its noun, in the singular for one. */
export function countOf(count: number, noun: string): string {
  return `${count} ${count === 1 ? noun : `${noun}s`}`;
}
