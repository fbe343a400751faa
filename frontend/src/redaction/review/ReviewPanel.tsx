import { Box, Group, Loader, NativeSelect, Stack, Text, TextInput, Title } from '@mantine/core';
import { useId, useState, type FormEvent } from 'react';
import { AppButton } from '../../components/AppButton';
import { ErrorText } from '../../components/ErrorText';
import { PlusIcon, SearchIcon } from '../../components/icons';
import type { Decisions, Review, ValueListName } from '../../host';
import { useTranslator } from '../../i18n/translator-context';
import { groupValues, orderKinds, reviewKinds } from './review';
import { PreviewPane } from './PreviewPane';
import { ReviewList } from './ReviewList';

export interface ReviewPanelProps {
  /** The host's latest answer; null until the first one. */
  review: Review | null;
  decisions: Decisions;
  /** Decisions wait to be applied or are being applied. */
  busy: boolean;
  /** No decision can change now: the copy is being saved, or was saved. */
  locked: boolean;
  error: string;
  addError: string;
  onKeep: (values: string[], kept: boolean) => void;
  /** Answers whether the value was taken, so the field empties only then. */
  onAdd: (value: string, kind: string) => boolean;
  onRemove: (value: string) => void;
  /** Puts a value on the standing list of values always or never to redact. */
  onRemember: (list: ValueListName, value: string, kind: string) => void;
  onRetry: () => void;
}

/** The review of a redaction: the values with their decisions, a way to add one, and the copy's text. */
export function ReviewPanel(props: ReviewPanelProps) {
  const { review, decisions, busy, locked, error, addError, onKeep, onAdd, onRemove, onRemember, onRetry } = props;
  const t = useTranslator();
  const [kind, setKind] = useState('');
  const [search, setSearch] = useState('');
  const [draft, setDraft] = useState('');
  const [draftKind, setDraftKind] = useState<string>(reviewKinds[0]);
  const headingId = useId();

  const submit = (event: FormEvent) => {
    event.preventDefault();
    if (onAdd(draft, draftKind)) setDraft('');
  };

  return (
    <Stack gap="md" component="section" aria-labelledby={headingId}>
      <Group justify="space-between" gap="sm">
        <Title order={2} size="h4" id={headingId}>
          {t.text('Review the replacements')}
        </Title>
        <Group gap="xs" aria-live="polite">
          {busy && (
            <>
              <Loader size={14} color="accent" />
              <Text size="xs">{review ? t.text('Updating the copy…') : t.text('Preparing the review…')}</Text>
            </>
          )}
        </Group>
      </Group>
      <ErrorText message={error} />
      {!review && error && (
        <AppButton variant="default" onClick={onRetry} disabled={busy} style={{ alignSelf: 'flex-start' }}>
          {t.text('Try again')}
        </AppButton>
      )}
      {review && (
        <div className="review-layout">
          <Stack gap="md" miw={0}>
            <Box component="form" onSubmit={submit} aria-label={t.text('Redact another word or phrase')}>
              <Group gap="sm" align="flex-start" wrap="wrap">
                <TextInput
                  label={t.text('Redact another word or phrase')}
                  value={draft}
                  onChange={(event) => setDraft(event.currentTarget.value)}
                  error={addError ? t.sentence(addError) : undefined}
                  disabled={locked}
                  style={{ flex: '1 1 14rem' }}
                />
                <NativeSelect
                  label={t.text('Kind')}
                  value={draftKind}
                  onChange={(event) => setDraftKind(event.currentTarget.value)}
                  data={reviewKinds.map((code) => ({ value: code, label: t.kind(code).label }))}
                  disabled={locked}
                />
                <AppButton type="submit" variant="default" leftSection={<PlusIcon size={17} />} disabled={locked} mt={24}>
                  {t.text('Add')}
                </AppButton>
              </Group>
            </Box>
            <Group gap="sm" align="flex-end" wrap="wrap">
              <TextInput
                label={t.text('Search')}
                type="search"
                leftSection={<SearchIcon size={16} />}
                value={search}
                onChange={(event) => setSearch(event.currentTarget.value)}
                style={{ flex: '1 1 12rem' }}
              />
              <NativeSelect
                label={t.text('Show')}
                value={kind}
                onChange={(event) => setKind(event.currentTarget.value)}
                data={[
                  { value: '', label: t.text('All kinds') },
                  ...orderKinds(review.values.map((value) => value.kind)).map((code) => ({ value: code, label: t.kind(code).heading })),
                ]}
              />
            </Group>
            {/* Scrolls on its own in a narrow window, so that the copy stays in reach below it. */}
            <div className="review-list" role="region" aria-label={t.text('Values found')} tabIndex={0}>
              <ReviewList
                groups={groupValues(review.values, kind, search)}
                keep={decisions.keep}
                locked={locked}
                filtered={search.trim() !== ''}
                onKeep={onKeep}
                onRemove={onRemove}
                onRemember={onRemember}
              />
            </div>
          </Stack>
          <PreviewPane document={review.document} units={review.preview} onSelectText={setDraft} />
        </div>
      )}
    </Stack>
  );
}
