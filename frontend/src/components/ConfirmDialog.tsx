import { Group, Modal, Text } from '@mantine/core';
import { useState } from 'react';
import { useTranslator } from '../i18n/translator-context';
import { AppButton } from './AppButton';

export interface ConfirmDialogProps {
  /** The question; the dialog shows while it is not empty. */
  question: string;
  detail: string;
  confirmLabel: string;
  onConfirm: () => void;
  onCancel: () => void;
  /** Agreeing loses the user's work: Cancel takes the focus, so a stray Enter keeps it. */
  destructive?: boolean;
}

/** A yes-or-no question before an action the user may not have meant; Escape cancels. */
export function ConfirmDialog(props: ConfirmDialogProps) {
  const { question, detail, confirmLabel, onConfirm, onCancel, destructive = false } = props;
  const t = useTranslator();
  // The dialog fades out after its question is cleared, and keeps its words meanwhile.
  const [shown, setShown] = useState({ title: question, label: confirmLabel });
  if (question !== '' && (question !== shown.title || confirmLabel !== shown.label))
    setShown({ title: question, label: confirmLabel });
  return (
    <Modal
      opened={question !== ''}
      onClose={onCancel}
      title={shown.title}
      centered
      closeButtonProps={{ 'aria-label': t.text('Close') }}
    >
      <Text size="sm">{detail}</Text>
      <Group justify="flex-end" mt="lg" gap="sm">
        <AppButton variant="default" onClick={onCancel} data-autofocus={destructive || undefined}>
          {t.text('Cancel')}
        </AppButton>
        <AppButton variant="primary" onClick={onConfirm} data-autofocus={!destructive || undefined}>
          {shown.label}
        </AppButton>
      </Group>
    </Modal>
  );
}
