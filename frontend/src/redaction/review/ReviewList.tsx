import { Checkbox, Group, Stack, Text, Title } from '@mantine/core';
import { useId, useState } from 'react';
import { AppButton } from '../../components/AppButton';
import type { ReviewContext, ReviewValue, ValueListName } from '../../host';
import type { TextKey } from '../../i18n/en';
import { useTranslator } from '../../i18n/translator-context';
import type { KindGroup } from './review';

export interface ReviewListProps {
  groups: KindGroup[];
  /** The values the user keeps as written. */
  keep: string[];
  /** No decision can change now. */
  locked: boolean;
  /** A search leaves values out: a kind's "keep all" then keeps only those shown. */
  filtered: boolean;
  onKeep: (values: string[], kept: boolean) => void;
  onRemove: (value: string) => void;
  onRemember: (list: ValueListName, value: string, kind: string) => void;
}

/** The reviewed values, one section per kind. */
export function ReviewList({ groups, keep, locked, filtered, onKeep, onRemove, onRemember }: ReviewListProps) {
  const t = useTranslator();
  if (groups.length === 0)
    return (
      <Text size="sm" c="dimmed">
        {t.text('No value matches.')}
      </Text>
    );
  return (
    <Stack gap="lg">
      {groups.map((group) => {
        // A value the lists decided is changed in the lists, not here.
        const found = group.values.filter((value) => !value.added && !value.listed).map((value) => value.value);
        const kept = found.filter((value) => keep.includes(value));
        // What the copy replaces of this kind: kept values no longer count.
        const replaced = group.values.reduce((sum, value) => sum + (value.kept ? 0 : value.count), 0);
        return (
          <Stack key={group.kind} gap="xs" component="section" aria-label={t.kind(group.kind).heading}>
            <Group justify="space-between" gap="sm">
              <Title order={3} size="h5">
                {`${t.kind(group.kind).heading} · ${t.plural('{count} occurrences', replaced)}`}
              </Title>
              {found.length > 0 && (
                <Checkbox
                  size="xs"
                  color="accent"
                  label={filtered ? t.kind(group.kind).keepAllShown : t.kind(group.kind).keepAll}
                  checked={kept.length === found.length}
                  indeterminate={kept.length > 0 && kept.length < found.length}
                  disabled={locked}
                  onChange={(event) => onKeep(found, event.currentTarget.checked)}
                />
              )}
            </Group>
            <Stack gap={0} component="ul" className="review-values">
              {group.values.map((value) => (
                <ValueRow
                  key={`${value.kind}\n${value.value}`}
                  value={value}
                  kept={keep.includes(value.value)}
                  locked={locked}
                  onKeep={(checked) => onKeep([value.value], checked)}
                  onRemove={() => onRemove(value.value)}
                  onRemember={(list) => onRemember(list, value.value, value.kind)}
                />
              ))}
            </Stack>
          </Stack>
        );
      })}
    </Stack>
  );
}

const listAction = {
  always: { text: 'Always redact this', label: 'Always redact {value}' },
  never: { text: 'Never redact this', label: 'Never redact {value}' },
} as const satisfies Record<ValueListName, { text: TextKey; label: TextKey }>;

interface ValueRowProps {
  value: ReviewValue;
  kept: boolean;
  locked: boolean;
  onKeep: (kept: boolean) => void;
  onRemove: () => void;
  onRemember: (list: ValueListName) => void;
}

function ValueRow({ value, kept, locked, onKeep, onRemove, onRemember }: ValueRowProps) {
  const t = useTranslator();
  const [expanded, setExpanded] = useState(false);
  const contextsId = useId();
  const shown = expanded ? value.contexts : value.contexts.slice(0, 1);
  return (
    <li className="review-value" data-kept={kept || undefined}>
      <Group justify="space-between" align="flex-start" wrap="nowrap" gap="sm">
        <Stack gap={4} miw={0}>
          <Text size="sm" fw={600} className="file-name">
            {value.value}
          </Text>
          <Group gap="xs">
            <Text component="span" size="xs" className="review-placeholder" data-kept={kept || undefined}>
              {kept ? t.text('Kept as written') : value.placeholder}
            </Text>
            <Text component="span" size="xs" c="dimmed">
              {t.plural('{count} occurrences', value.count)}
              {value.listed ? ` · ${t.text('from your lists')}` : value.added ? ` · ${t.text('added by you')}` : ''}
            </Text>
          </Group>
        </Stack>
        {value.listed ? null : value.added ? (
          <AppButton variant="subtle" size="xs" disabled={locked} onClick={onRemove} aria-label={t.text('Stop redacting {value}', { value: value.value })}>
            {t.text('Stop redacting')}
          </AppButton>
        ) : (
          <Checkbox
            size="sm"
            color="accent"
            label={t.text('Keep')}
            aria-label={t.text('Keep {value}', { value: value.value })}
            checked={kept}
            disabled={locked}
            onChange={(event) => onKeep(event.currentTarget.checked)}
          />
        )}
      </Group>
      {!value.listed && (
        <Group gap="xs" mt={4}>
          {(['always', 'never'] as const).map((list) => (
            <AppButton
              key={list}
              variant="subtle"
              size="compact-xs"
              disabled={locked}
              onClick={() => onRemember(list)}
              aria-label={t.text(listAction[list].label, { value: value.value })}
            >
              {t.text(listAction[list].text)}
            </AppButton>
          ))}
        </Group>
      )}
      <Stack gap={2} component="ol" className="review-contexts" id={contextsId} mt={6}>
        {shown.map((context, index) => (
          <ContextLine key={index} context={context} />
        ))}
      </Stack>
      {value.contexts.length > 1 && (
        <AppButton
          variant="subtle"
          size="compact-xs"
          aria-expanded={expanded}
          aria-controls={contextsId}
          onClick={() => setExpanded(!expanded)}
        >
          {expanded ? t.text('Show fewer') : t.plural('Show all {count} occurrences', value.contexts.length)}
        </AppButton>
      )}
    </li>
  );
}

function ContextLine({ context }: { context: ReviewContext }) {
  return (
    <Text component="li" size="xs" className="review-context">
      {context.before}
      <mark>{context.text}</mark>
      {context.after}
    </Text>
  );
}
