import { Stack, Text, Title } from '@mantine/core';
import { useId, useRef, useState } from 'react';
import { AppButton } from '../../components/AppButton';
import type { PreviewPiece } from '../../host';
import { useTranslator } from '../../i18n/translator-context';
import { previewLayout, previewPage, previewStart } from './review';

export interface PreviewPaneProps {
  /** File name of the original, which tells how its copy is laid out. */
  document: string;
  /** The copy's text as it writes it, one stretch per paragraph or cue, in document order. */
  units: PreviewPiece[][];
  /** Text the user selected inside the preview, spaces collapsed. */
  onSelectText: (text: string) => void;
}

/**
 * The redacted copy's text exactly as the copy writes it, markup included: placeholders
 * highlighted, kept values marked. A long document shows its first pages; each "Show more"
 * adds as many again. Text selected here goes into the field for another word, and the pane
 * says so, since that field may be out of sight.
 */
export function PreviewPane({ document, units, onSelectText }: PreviewPaneProps) {
  const t = useTranslator();
  const [limit, setLimit] = useState(previewPage);
  const [taken, setTaken] = useState('');
  const headingId = useId();
  const box = useRef<HTMLDivElement>(null);
  const shown = previewStart(units, limit);

  const takeSelection = () => {
    const selection = window.getSelection();
    const inside = (node: Node | null) => node !== null && box.current?.contains(node) === true;
    if (!selection || selection.isCollapsed || !inside(selection.anchorNode) || !inside(selection.focusNode)) return;
    const text = selection.toString().replace(/\s+/g, ' ').trim();
    if (!text) return;
    onSelectText(text);
    setTaken(text);
  };

  return (
    <Stack gap="xs" className="review-preview-column">
      <Title order={3} size="h5" id={headingId}>
        {t.text('Redacted copy')}
      </Title>
      <Text size="xs" c="dimmed">
        {t.text('Select a word or phrase here to redact it too.')}
      </Text>
      {/* Focusable so that a keyboard can scroll it. */}
      <div
        ref={box}
        className="review-preview"
        data-layout={previewLayout(document)}
        role="region"
        aria-labelledby={headingId}
        tabIndex={0}
        onMouseUp={takeSelection}
        onKeyUp={takeSelection}
      >
        {shown.units.map((unit, index) => (
          <p key={index}>
            {unit.map((piece, at) => (
              <Piece key={at} piece={piece} />
            ))}
          </p>
        ))}
      </div>
      <Text size="xs" aria-live="polite">
        {taken && t.text('“{text}” is in “Redact another word or phrase”: choose its kind, then Add.', { text: taken })}
      </Text>
      {shown.more && (
        <AppButton variant="default" size="xs" onClick={() => setLimit(limit + previewPage)}>
          {t.text('Show more')}
        </AppButton>
      )}
    </Stack>
  );
}

function Piece({ piece }: { piece: PreviewPiece }) {
  const t = useTranslator();
  if (piece.kind === undefined) return <>{piece.text}</>;
  if (piece.kept)
    return (
      <span className="preview-kept" title={t.text('{kind} kept as written', { kind: t.kind(piece.kind).label })}>
        {piece.text}
      </span>
    );
  return (
    <mark className="preview-placeholder" title={t.kind(piece.kind).label}>
      {piece.text}
    </mark>
  );
}
