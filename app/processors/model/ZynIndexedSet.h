// Per-element setter of the band lists: only 0 <= index < size changes.
#pragma once

template <typename List, typename T> void ZynIndexedSet(List& list, int index, const T& value)
{
    if (index >= 0 && index < list.size())
        list[index] = value;
}
