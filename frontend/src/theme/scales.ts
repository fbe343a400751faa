import type { MantineColorsTuple } from '@mantine/core';

/** Ten shades per scale, 0 the lightest and 9 the darkest. */
export type Scale = MantineColorsTuple;

export const neutral: Scale = [
  '#FBFAF8', '#F5F3F0', '#E8E6E2', '#D4D0CB', '#A8A49E',
  '#7F7973', '#5D5751', '#3F3935', '#26201D', '#120E0C',
];
export const solar: Scale = [
  '#FEF8E6', '#FDEEC1', '#FDDF8A', '#FACB43', '#F3B600',
  '#E7A300', '#CF8800', '#AC6A00', '#874E00', '#623600',
];
export const error: Scale = [
  '#FFF1EF', '#FFE2DE', '#FFC8C2', '#FFA9A1', '#FF867E',
  '#FA6863', '#DC514D', '#B43D3B', '#8A2F2D', '#632220',
];
export const warning: Scale = [
  '#FFF8EA', '#FFECC9', '#FFDB9C', '#FFC667', '#F7AD30',
  '#E99600', '#CB7900', '#A65D00', '#824700', '#5F3302',
];
export const success: Scale = [
  '#ECF9F0', '#D7F4E0', '#B7E9C7', '#8BD9A6', '#5EC386',
  '#31AB6A', '#1B9155', '#117342', '#155834', '#143F26',
];
export const info: Scale = [
  '#EDF7FE', '#D7EFFF', '#B4E1FF', '#86CDFF', '#57B5F1',
  '#259CDE', '#0083C1', '#00679D', '#005078', '#083955',
];
export const accent: Scale = info;

export const white = '#FFFFFF';

export const scales = { neutral, solar, error, warning, success, info, accent } as const;
export type ScaleName = keyof typeof scales;
