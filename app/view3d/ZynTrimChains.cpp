/*
 * Joins polylines end to end in two passes. The first follows the given order and tries only the
 * end of the newest chain; the second compares the chains pairwise at both ends until no two meet.
 * The shared point of a joint is stored once, and the end tests all go through same().
 */
#include "view3d/ZynTrimChains.h"

#include <algorithm>

namespace ZynTrimChains {

namespace {

bool same(const ZynCommonUtils::Point3D& a, const ZynCommonUtils::Point3D& b)
{
    return ZynCommonUtils::ArePointsEqual(a, b);
}

// Appends `tail` to `head` when one of their ends meets one of the other's,
// reversing as needed; false when they do not meet.
bool join(Chain& head, Chain tail)
{
    if (same(head.back(), tail.front())) {
    } else if (same(head.back(), tail.back())) {
        std::reverse(tail.begin(), tail.end());
    } else if (same(head.front(), tail.back())) {
        // The swap puts the chain that ends at the joint first, so the one append below serves all
        // four cases.
        std::swap(head, tail);
    } else if (same(head.front(), tail.front())) {
        std::reverse(head.begin(), head.end());
    } else {
        return false;
    }
    head.insert(head.end(), tail.begin() + 1, tail.end());
    return true;
}

} // namespace

bool IsClosed(const Chain& chain)
{
    return chain.size() > 1 && same(chain.front(), chain.back());
}

std::vector<Chain> Build(const std::vector<Chain>& pieces)
{
    std::vector<Chain> chains;
    for (const Chain& piece : pieces) {
        if (piece.empty() || same(piece.front(), piece.back()))
            continue;
        if (!chains.empty()) {
            Chain& chain = chains.back();
            if (same(piece.front(), chain.back())) {
                chain.insert(chain.end(), piece.begin() + 1, piece.end());
                continue;
            }
            if (same(piece.back(), chain.back())) {
                // A-B followed by C-B gives A, B, C: the reversed copy starts after the shared B.
                chain.insert(chain.end(), piece.rbegin() + 1, piece.rend());
                continue;
            }
        }
        chains.push_back(piece);
    }

    bool joined = true;
    while (joined) {
        joined = false;
        for (size_t i = 0; i < chains.size() && !joined; ++i) {
            for (size_t j = i + 1; j < chains.size() && !joined; ++j) {
                if (join(chains[i], chains[j])) {
                    // The erase shifts the later indexes, so the search restarts; each join
                    // removes one chain, which bounds the loop.
                    chains.erase(chains.begin() + std::ptrdiff_t(j));
                    joined = true;
                }
            }
        }
    }
    return chains;
}

} // namespace ZynTrimChains
