import type { ValueListName } from '../host';

/** The line that puts `value` on a standing list: one always to redact carries its kind. */
export function listLine(list: ValueListName, value: string, kind: string): string {
  return list === 'always' ? `${value}=${kind}` : value;
}

/** `text` with `line` as its last line. */
export function withLine(text: string, line: string): string {
  return text === '' || text.endsWith('\n') ? `${text}${line}\n` : `${text}\n${line}\n`;
}

/** The file name a list is exported under. */
export function exportName(list: ValueListName): string {
  return list === 'always' ? 'always-redact.txt' : 'never-redact.txt';
}

/** The text of a chosen file, read as UTF-8. */
export function fileText(file: Blob): Promise<string> {
  return new Promise((resolve, reject) => {
    const reader = new FileReader();
    reader.onload = () => resolve(String(reader.result));
    reader.onerror = () => reject(reader.error);
    reader.readAsText(file);
  });
}
