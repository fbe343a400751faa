import type { Progress } from '../host';

const bytesPerMegabyte = 1_000_000;

function megabytes(bytes: number): string {
  return (bytes / bytesPerMegabyte).toFixed(1);
}

/**
 * How far the download under way has come, such as "12.3 of 45.8 MB", or "12.3 MB" when its
 * size is unknown; empty when the step downloads nothing.
 */
export function downloadedText({ received, total }: Progress): string {
  if (typeof received !== 'number') return '';
  const done = megabytes(received);
  return typeof total === 'number' && total > 0 ? `${done} of ${megabytes(total)} MB` : `${done} MB`;
}
