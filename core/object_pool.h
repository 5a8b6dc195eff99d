// A computation pass frees every point, line, plane and BSP piece of the pass
// before and makes thousands of new ones; a 4D diagram of a few hundred
// phases spends more time in the allocator than in the search. The pool
// keeps the objects of the last pass, with the memory of their lists, and
// hands them out again as fresh ones.
#pragma once

#include <memory>
#include <vector>

#include "core/bsp.h"
#include "core/eq_geometry.h"

namespace molvex {

// Puts an object into the state of a new one; its lists keep their memory.
inline void ClearForReuse(EquilibriumPoint& point) { point = EquilibriumPoint{}; }

inline void ClearForReuse(EquilibriumLine& line) {
    line.Points.clear();
    line.Entries = {};
}

inline void ClearForReuse(EquilibriumPlane& plane) {
    plane.Points.clear();
    plane.Lines.clear();
    plane.Entries = {};
    plane.Polygon.clear();
    plane.Center = {};
    plane.Normal = {};
    plane.PlaneConst = 0;
    plane.NormalLength = 0;
    plane.ViewSide = 0;
}

inline void ClearForReuse(BspPiece& piece) {
    piece.PlaneIndex = -1;
    piece.Vertices.clear();
    piece.ParentIndex = -1;
    piece.FrontIndex = -1;
    piece.BackIndex = -1;
}

template <typename T>
class ObjectPool {
public:
    // Takes every object of `owners` for reuse and leaves the list empty.
    // They are handed out again in the order they had in the list, so that
    // a pass walks its objects through memory much as the pass before.
    void Reclaim(std::vector<std::unique_ptr<T>>& owners) {
        spare_.reserve(spare_.size() + owners.size());
        for (auto owned = owners.rbegin(); owned != owners.rend(); ++owned) {
            spare_.push_back(std::move(*owned));
        }
        owners.clear();
    }

    // An object in the state of a new one.
    std::unique_ptr<T> Take() {
        if (spare_.empty()) return std::make_unique<T>();
        std::unique_ptr<T> object = std::move(spare_.back());
        spare_.pop_back();
        ClearForReuse(*object);
        return object;
    }

private:
    std::vector<std::unique_ptr<T>> spare_;
};

// The pools of a model's computation results.
struct EquilibriumPools {
    ObjectPool<EquilibriumPoint> Points;
    ObjectPool<EquilibriumLine> Lines;
    ObjectPool<EquilibriumPlane> Planes;
    ObjectPool<BspPiece> Pieces;
};

}  // namespace molvex
