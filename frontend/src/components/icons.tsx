import {
  IconAlertCircle,
  IconArrowRight,
  IconChevronDown,
  IconCircleCheck,
  IconClock,
  IconDownload,
  IconFileText,
  IconFolderOpen,
  IconPlus,
  IconSearch,
  IconDeviceFloppy,
  IconShieldCheck,
  IconUpload,
  type Icon,
} from '@tabler/icons-react';
import type { CSSProperties } from 'react';

export interface PageIconProps {
  size: number;
  style?: CSSProperties;
}

/** Icons only decorate labels that say the same, so assistive technology skips them. */
function decorative(Outline: Icon) {
  function PageIcon({ size, style }: PageIconProps) {
    return <Outline size={size} stroke={2} style={style} aria-hidden="true" focusable="false" />;
  }
  PageIcon.displayName = Outline.displayName;
  return PageIcon;
}

export const AlertCircleIcon = decorative(IconAlertCircle);
export const ArrowRightIcon = decorative(IconArrowRight);
export const ChevronDownIcon = decorative(IconChevronDown);
export const CircleCheckIcon = decorative(IconCircleCheck);
export const ClockIcon = decorative(IconClock);
export const DownloadIcon = decorative(IconDownload);
export const FileTextIcon = decorative(IconFileText);
export const FolderOpenIcon = decorative(IconFolderOpen);
export const PlusIcon = decorative(IconPlus);
export const SaveIcon = decorative(IconDeviceFloppy);
export const SearchIcon = decorative(IconSearch);
export const ShieldCheckIcon = decorative(IconShieldCheck);
export const UploadIcon = decorative(IconUpload);
