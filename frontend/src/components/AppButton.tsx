import { Button, type ButtonProps, type ElementProps } from '@mantine/core';

export type AppButtonProps = ButtonProps & ElementProps<'button', keyof ButtonProps>;

/** The page's one button: the toolkit's, with its loading spinner fixed at 14px. */
export function AppButton(props: AppButtonProps) {
  return <Button {...props} loaderProps={{ size: 14 }} />;
}
