import { Text, type ElementProps, type MantineSize, type TextProps } from '@mantine/core';

export interface ErrorTextProps extends Omit<TextProps, 'size'>, ElementProps<'p', keyof TextProps> {
  message: string;
  size?: MantineSize;
}

/** A failure sentence announced as an alert; nothing at all while there is none. */
export function ErrorText({ message, size = 'sm', ...rest }: ErrorTextProps) {
  if (!message) return null;
  return (
    <Text role="alert" c="error" size={size} {...rest}>
      {message}
    </Text>
  );
}
