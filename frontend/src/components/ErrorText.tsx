import { Text, type ElementProps, type MantineSize, type TextProps } from '@mantine/core';
import { useTranslator } from '../i18n/translator-context';

export interface ErrorTextProps extends Omit<TextProps, 'size'>, ElementProps<'p', keyof TextProps> {
  /** In English, as the host and the controllers keep it; shown in the window's language. */
  message: string;
  size?: MantineSize;
}

/** A failure sentence announced as an alert; nothing at all while there is none. */
export function ErrorText({ message, size = 'sm', ...rest }: ErrorTextProps) {
  const t = useTranslator();
  if (!message) return null;
  return (
    <Text role="alert" c="error" size={size} {...rest}>
      {t.sentence(message)}
    </Text>
  );
}
