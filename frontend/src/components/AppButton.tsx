import { Button, Loader, type ButtonProps, type ElementProps } from '@mantine/core';

export type AppButtonProps = ButtonProps & ElementProps<'button', keyof ButtonProps>;

/**
 * The page's one button: the toolkit's, except that a busy button keeps its label and shows a
 * 14px spinner beside it, where the toolkit's own loading state would hide the label (its
 * styles hide the label of any button marked `data-loading`, so none is).
 */
export function AppButton({ loading, leftSection, disabled, ...props }: AppButtonProps) {
  return (
    <Button
      {...props}
      disabled={disabled || loading}
      aria-busy={loading || undefined}
      leftSection={loading ? <Loader size={14} color="currentColor" /> : leftSection}
    />
  );
}
