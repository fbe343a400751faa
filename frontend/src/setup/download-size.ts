import type { Progress } from '../host';
import type { Translator } from '../i18n/translator';

const bytesPerMegabyte = 1_000_000;



/**
 * How far the download under way has come, such as "12.3 of 45.8 MB", or "12.3 MB" when its
 * size is unknown; empty when the step downloads nothing.
 */
export function downloadedText(t: Translator, { received, total }: Progress): string {
  if (typeof received !== 'number') return '';
  const megabytes = (bytes: number) => t.number(bytes / bytesPerMegabyte, 1);
  const done = megabytes(received);
  return typeof total === 'number' && total > 0
    ? t.text('{done} of {total} MB', { done, total: megabytes(total) })
    : t.text('{done} MB', { done });
}
