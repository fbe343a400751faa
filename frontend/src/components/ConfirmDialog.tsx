import { Group, Modal, Text } from '@mantine/core';
import { AppButton } from './AppButton';

export interface ConfirmDialogProps {
  /** The question; the dialog shows while it is not empty. */
  question: string;
  detail: string;
  confirmLabel: string;
  onConfirm: () => void;
  onCancel: () => void;
}

/** A yes-or-no question before an action the user may not have meant; Escape cancels. */
export function ConfirmDialog({ question, detail, confirmLabel, onConfirm, onCancel }: ConfirmDialogProps) {
  return (
    <Modal
      opened={question !== ''}
      onClose={onCancel}
      title={question}
      centered
      closeButtonProps={{ 'aria-label': 'Close' }}
    >
      <Text size="sm">{detail}</Text>
      <Group justify="flex-end" mt="lg" gap="sm">
        <AppButton variant="default" onClick={onCancel}>
          Cancel
        </AppButton>
        <AppButton variant="primary" onClick={onConfirm} data-autofocus>
          {confirmLabel}
        </AppButton>
      </Group>
    </Modal>
  );
}
