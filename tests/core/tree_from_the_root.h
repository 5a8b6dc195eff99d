// A BSP tree as a sequence that does not depend on how its pieces are
// numbered: the pieces from the root down, the front subtree before the
// back one, each with the place of its parent in that sequence. Two trees
// with the same sequence are the same tree.
#pragma once

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "core/system_model.h"

namespace molvex {

struct PlacedPiece {
    const BspPiece* Piece = nullptr;
    int Parent = -1;    // the parent's place in the sequence; -1 for the root
    bool Front = true;  // on the front side of its parent
};

inline std::vector<PlacedPiece> PiecesFromTheRoot(const SystemModel& s) {
    const auto& pieces = s.BspPieces();
    std::vector<PlacedPiece> sequence;
    struct Next {
        int Index, Parent;
        bool Front;
    };
    std::vector<Next> next;
    if (!pieces.empty()) next.push_back({0, -1, true});
    while (!next.empty()) {
        const Next at = next.back();
        next.pop_back();
        if (at.Index == -1) continue;
        const BspPiece& piece = *pieces[static_cast<std::size_t>(at.Index)];
        const int place = static_cast<int>(sequence.size());
        sequence.push_back({&piece, at.Parent, at.Front});
        next.push_back({piece.BackIndex, place, false});
        next.push_back({piece.FrontIndex, place, true});
    }
    EXPECT_EQ(sequence.size(), pieces.size()) << "pieces outside the tree";
    return sequence;
}

}  // namespace molvex
