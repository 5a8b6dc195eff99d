// Back-to-front order of the region polygons. The tree is built once per
// computation pass; a view change only walks it again. For a two-dimensional
// section, where regions are segments, a depth sort takes its place.
#include "core/bsp.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "core/equilibrium.h"
#include "core/system_model.h"

namespace molvex {

namespace {

// A vertex this close to a splitting plane lies on it.
constexpr double kOnPlaneDistance = 1e-12;

int Sign(double v) {
    return (v > 0) - (v < 0);
}

double PlaneDistance(const TEqPlane& plane, const TPntInBSPPolygon& vertex) {
    const auto& n = plane.Normal;
    const auto& p = vertex.Pos;
    return ((n[0] * p[0] + n[1] * p[1]) + n[2] * p[2]) - plane.PlaneConst;
}

// Stores every vertex's distance and side; true when the piece has vertices
// on both sides. `lastSide` is the last side met off the plane.
bool ClassifyVertices(TBSPPolygon& piece, const TEqPlane& plane, std::uint8_t& lastSide) {
    bool spanning = false;
    lastSide = bsOnPlane;
    for (TPntInBSPPolygon& vertex : piece.Vertices) {
        vertex.Dist = PlaneDistance(plane, vertex);
        vertex.Side = std::fabs(vertex.Dist) <= kOnPlaneDistance ? bsOnPlane
                      : vertex.Dist > 0                          ? bsFront
                                                                 : bsBack;
        if (vertex.Side == bsOnPlane) continue;
        if (lastSide != bsOnPlane && vertex.Side != lastSide) spanning = true;
        lastSide = vertex.Side;
    }
    return spanning;
}

// Puts a vertex on the plane into every edge whose ends lie on opposite sides.
void InsertCrossings(TBSPPolygon& piece) {
    auto& v = piece.Vertices;
    for (std::size_t j = 0; j < v.size(); ++j) {
        const TPntInBSPPolygon& from = v[j];
        const TPntInBSPPolygon& to = v[(j + 1) % v.size()];
        if (from.Side == bsOnPlane || to.Side == bsOnPlane || from.Side == to.Side) continue;
        const double d = std::fabs(from.Dist / (to.Dist - from.Dist));
        TPntInBSPPolygon crossing;
        for (int k = 0; k < 3; ++k) crossing.Pos[k] = d * to.Pos[k] + (1 - d) * from.Pos[k];
        crossing.IsEdge = from.IsEdge;
        v.insert(v.begin() + static_cast<std::ptrdiff_t>(j) + 1, crossing);
        ++j;
    }
}

// Moves the part behind the plane (with the vertices on it) into `back` and
// keeps the part in front (with the vertices on it). Edges along the cut are
// no boundary edges in either part.
void SplitPiece(TBSPPolygon& piece, TBSPPolygon& back) {
    auto& v = piece.Vertices;
    const std::size_t count = v.size();
    for (std::size_t k = 0; k < count; ++k) {
        if (v[k].Side == bsFront) continue;
        back.Vertices.push_back(v[k]);
        if (v[(k + 1) % count].Side == bsFront) back.Vertices.back().IsEdge = false;
    }
    for (std::size_t k = 0; k < count; ++k) {
        if (v[(k + 1) % count].Side == bsBack) v[k].IsEdge = false;
    }
    std::erase_if(v, [](const TPntInBSPPolygon& vertex) { return vertex.Side == bsBack; });
}

}  // namespace

void TMolvexSystem::BuildBSP() {
    BSPOrder.clear();
    BSPPolygons.clear();
    for (std::size_t i = 0; i < EqPlaneList.size(); ++i) {
        const TEqPlane& plane = *EqPlaneList[i];
        if (plane.Polygon.empty() || plane.NormalLength == 0) continue;
        auto piece = std::make_unique<TBSPPolygon>();
        piece->PlaneIndex = static_cast<int>(i);
        for (const TEqPoint* vertex : plane.Polygon) {
            TPntInBSPPolygon copy;
            copy.Pos = {vertex->X, vertex->Y, vertex->Z, 0};
            piece->Vertices.push_back(copy);
        }
        BSPPolygons.push_back(std::move(piece));
        if (BSPPolygons.size() > 1) InsertBSP(0, static_cast<int>(BSPPolygons.size()) - 1);
    }
}

// Files a piece into the subtree of `node`. Filing goes down the tree with an
// explicit stack, so an unlucky plane order cannot exhaust the call stack; the
// stack is worked last in, first out, which files pieces in exactly the order
// a recursive descent would (the front part of a split, with everything its
// filing splits off, before the back part).
void TMolvexSystem::InsertBSP(int node, int piece) {
    std::vector<std::pair<int, int>> pending{{node, piece}};
    auto fileInto = [&pending](int& child, int p) {
        if (child == -1) {
            child = p;
        } else {
            pending.emplace_back(child, p);
        }
    };
    while (!pending.empty()) {
        const auto [a, b] = pending.back();
        pending.pop_back();
        TBSPPolygon& nodePiece = *BSPPolygons[a];
        TBSPPolygon& filed = *BSPPolygons[b];
        filed.ParentIndex = a;
        std::uint8_t lastSide = bsOnPlane;
        if (!ClassifyVertices(filed, *EqPlaneList[nodePiece.PlaneIndex], lastSide)) {
            fileInto(lastSide == bsBack ? nodePiece.BackIndex : nodePiece.FrontIndex, b);
            continue;
        }
        InsertCrossings(filed);
        auto back = std::make_unique<TBSPPolygon>();
        back->ParentIndex = filed.ParentIndex;
        back->PlaneIndex = filed.PlaneIndex;
        SplitPiece(filed, *back);
        const int backIndex = static_cast<int>(BSPPolygons.size());
        BSPPolygons.push_back(std::move(back));
        // The back part is pushed first so that the front part is filed first.
        fileInto(nodePiece.BackIndex, backIndex);
        fileInto(nodePiece.FrontIndex, b);
    }
}

namespace {

// Appends the pieces of the tree in draw order: at every node the subtree on
// the far side of its plane, the node, then the near subtree. A plane seen
// exactly edge-on counts as seen from the front.
void WalkBSP(const TMolvexSystem& system, TBSPPolygonList& order) {
    const auto& pieces = system.BSPPolygons;
    auto eyeBehind = [&](int p) {
        return system.EqPlaneList[pieces[p]->PlaneIndex]->ViewSide == -1;
    };
    auto farChild = [&](int p) {
        return eyeBehind(p) ? pieces[p]->FrontIndex : pieces[p]->BackIndex;
    };
    auto nearChild = [&](int p) {
        return eyeBehind(p) ? pieces[p]->BackIndex : pieces[p]->FrontIndex;
    };
    std::vector<int> stack;
    int current = 0;
    while (current != -1 || !stack.empty()) {
        for (; current != -1; current = farChild(current)) stack.push_back(current);
        current = stack.back();
        stack.pop_back();
        order.push_back(pieces[current].get());
        current = nearChild(current);
    }
}

}  // namespace

void TMolvexSystem::UpdateDrawOrder() {
    const double kx = Zoom[slotX], ky = Zoom[slotY], kz = Zoom[slotZ];
    if (CutPlaneCount <= 1) {
        BSPOrder.clear();
        if (!BSPPolygons.empty()) {
            // Dividing by the zoom factors keeps the side test right for
            // normals in data units while the display stretches the axes.
            const std::array<double, 3> eye{CosElevation * CosAzimuth / kx,
                                            CosElevation * SinAzimuth / ky, SinElevation / kz};
            for (const auto& plane : EqPlaneList) {
                if (plane->Polygon.empty()) continue;
                const auto& n = plane->Normal;
                plane->ViewSide = Sign((eye[0] * n[0] + eye[1] * n[1]) + eye[2] * n[2]);
            }
            WalkBSP(*this, BSPOrder);
        }
    } else {
        const std::array<double, 3> view{kx * CosElevation * CosAzimuth,
                                         ky * CosElevation * SinAzimuth, kz * SinElevation};
        SegmentOrder.clear();
        for (int i = kFirstPhaseSlot; i < CalcPhaseCount; ++i) {
            TPhase& phase = *pCalcPhase[i];
            const auto& l = phase.LabelPos;
            phase.Depth = (l[0] * view[0] + l[1] * view[1]) + l[2] * view[2];
            SegmentOrder.push_back(i);
        }
        // Farthest first; equal depths keep the order of the calculation list.
        std::stable_sort(SegmentOrder.begin(), SegmentOrder.end(), [this](int a, int b) {
            return pCalcPhase[a]->Depth < pCalcPhase[b]->Depth;
        });
    }
    OrderChanged = false;
}

}  // namespace molvex
