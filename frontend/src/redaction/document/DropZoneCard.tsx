import { Box, Stack, Text, type BoxProps, type ElementProps } from '@mantine/core';
import type { ReactNode } from 'react';
import { UploadIcon } from '../../components/icons';
import classes from './DropZoneCard.module.css';

export interface DropZoneCardProps extends BoxProps, ElementProps<'div', 'title'> {
  title: string;
  description?: string;
  icon?: ReactNode;
}

/**
 * The drop zone box. It handles no files itself: drops arrive through the shell's file-drop
 * subscription, and its children ignore the pointer so every click and drop lands on the box.
 */
export function DropZoneCard({ title, description, icon, className, ...rest }: DropZoneCardProps) {
  return (
    <Box className={[classes.root, className].filter(Boolean).join(' ')} {...rest}>
      <Stack gap="xs" align="center" className={classes.content}>
        {icon ?? <UploadIcon size={28} />}
        {/* A file name may be one long word: it wraps anywhere, and the tooltip holds it whole. */}
        <Text fw={600} ta="center" className={classes.title} title={title}>
          {title}
        </Text>
        {description && (
          <Text size="sm" c="dimmed" ta="center">
            {description}
          </Text>
        )}
      </Stack>
    </Box>
  );
}
