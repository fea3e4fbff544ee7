#include "engine/render/gl/PrimitiveMeshes.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;

class Builder {
public:
    explicit Builder(MeshData& out) : out_(out) {}

    std::uint32_t Vertex(const Vector3& p, const Vector3& n, const Vector2& uv) {
        out_.vertices.push_back(MeshVertex{p, n.normalized(), uv});
        return static_cast<std::uint32_t>(out_.vertices.size() - 1);
    }

    // Orients the triangle by its vertices' normals, so each body's code need not track which
    // way its parametrisation turns. Triangles of no area (pole caps of a ring grid) are dropped.
    void Triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
        const auto& va = out_.vertices[a];
        const auto& vb = out_.vertices[b];
        const auto& vc = out_.vertices[c];
        const Vector3 cross = Vector3::Cross(vb.position - va.position, vc.position - va.position);
        if (cross.sqrMagnitude() < 1e-12f) return;
        const Vector3 n = va.normal + vb.normal + vc.normal;
        if (Vector3::Dot(cross, n) < 0) std::swap(b, c);
        out_.indices.insert(out_.indices.end(), {a, b, c});
    }

    void Quad(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
        Triangle(a, b, c);
        Triangle(a, c, d);
    }

    // A flat face centred at `centre` with normal Cross(u, v), spanning +-u and +-v; uv.x runs
    // along v and uv.y along u.
    void Face(const Vector3& centre, const Vector3& u, const Vector3& v) {
        const Vector3 n = Vector3::Cross(u, v);
        const auto p00 = Vertex(centre - u - v, n, {0, 0});
        const auto p10 = Vertex(centre + u - v, n, {0, 1});
        const auto p11 = Vertex(centre + u + v, n, {1, 1});
        const auto p01 = Vertex(centre - u + v, n, {1, 0});
        Quad(p00, p10, p11, p01);
    }

    // Rings of `segments + 1` vertices (the seam is doubled for uv), joined ring to ring.
    struct Ring {
        float y;       // m
        float radius;  // m
        float ny;      // y of the unnormalised normal
        float nr;      // radial part of the unnormalised normal
        float v;       // uv v
    };
    void Rings(const std::vector<Ring>& rings, int segments) {
        std::vector<std::uint32_t> previous;
        for (const Ring& r : rings) {
            std::vector<std::uint32_t> current;
            for (int j = 0; j <= segments; ++j) {
                const float phi = 2.0f * kPi * static_cast<float>(j) / static_cast<float>(segments);
                const float s = std::sin(phi);
                const float c = std::cos(phi);
                current.push_back(Vertex({r.radius * s, r.y, r.radius * c}, {r.nr * s, r.ny, r.nr * c},
                                         {static_cast<float>(j) / static_cast<float>(segments), r.v}));
            }
            if (!previous.empty())
                for (int j = 0; j < segments; ++j)
                    Quad(previous[j], previous[j + 1], current[j + 1], current[j]);
            previous = std::move(current);
        }
    }

    // A disc at height y facing `up` (+1 or -1).
    void Cap(float y, float radius, float up, int segments) {
        const auto centre = Vertex({0, y, 0}, {0, up, 0}, {0.5f, 0.5f});
        std::vector<std::uint32_t> rim;
        for (int j = 0; j <= segments; ++j) {
            const float phi = 2.0f * kPi * static_cast<float>(j) / static_cast<float>(segments);
            const float s = std::sin(phi);
            const float c = std::cos(phi);
            rim.push_back(
                Vertex({radius * s, y, radius * c}, {0, up, 0}, {0.5f + 0.5f * s, 0.5f + 0.5f * c}));
        }
        for (int j = 0; j < segments; ++j) Triangle(centre, rim[j], rim[j + 1]);
    }

private:
    MeshData& out_;
};

// Latitude rings of a hemisphere-capped body: `halfRings` steps from the pole to the equator,
// the lower half moved down by `halfHeight` and the upper half up by it.
std::vector<Builder::Ring> CappedRings(float radius, float halfHeight, int halfRings) {
    std::vector<Builder::Ring> rings;
    const float total = 2.0f * (radius + halfHeight);
    auto add = [&](float theta, float offset) {
        const float y = radius * std::sin(theta) + offset;
        rings.push_back(
            {y, radius * std::cos(theta), std::sin(theta), std::cos(theta), (y + total / 2) / total});
    };
    for (int i = 0; i <= halfRings; ++i)
        add(-kPi / 2 + (kPi / 2) * static_cast<float>(i) / static_cast<float>(halfRings), -halfHeight);
    // A sphere has no band: its two equator rings would coincide.
    for (int i = halfHeight > 0 ? 0 : 1; i <= halfRings; ++i)
        add((kPi / 2) * static_cast<float>(i) / static_cast<float>(halfRings), halfHeight);
    return rings;
}

}  // namespace

MeshData BuildPrimitiveMesh(PrimitiveMesh mesh, int segments) {
    segments = std::max(segments, 8);
    const int halfRings = std::max(segments / 4, 2);
    MeshData out;
    Builder b(out);
    const Vector3 x = Vector3::right() * 0.5f;
    const Vector3 y = Vector3::up() * 0.5f;
    const Vector3 z = Vector3::forward() * 0.5f;
    switch (mesh) {
        case PrimitiveMesh::Sphere: b.Rings(CappedRings(0.5f, 0.0f, halfRings), segments); break;
        case PrimitiveMesh::Capsule: b.Rings(CappedRings(0.5f, 0.5f, halfRings), segments); break;
        case PrimitiveMesh::Cylinder:
            b.Rings({{-1.0f, 0.5f, 0, 1, 0}, {1.0f, 0.5f, 0, 1, 1}}, segments);
            b.Cap(1.0f, 0.5f, 1.0f, segments);
            b.Cap(-1.0f, 0.5f, -1.0f, segments);
            break;
        case PrimitiveMesh::Plane:
            b.Face(Vector3::zero(), Vector3::forward() * 5.0f, Vector3::right() * 5.0f);
            break;
        case PrimitiveMesh::Quad:
            b.Face(Vector3::zero(), Vector3::up() * 0.5f, Vector3::right() * 0.5f);
            break;
        case PrimitiveMesh::Box:
        default:
            // Cross(u, v) is the outward normal of each face (Cross(y, z) = x and so on).
            b.Face(x, y, z);
            b.Face(-x, z, y);
            b.Face(y, z, x);
            b.Face(-y, x, z);
            b.Face(z, x, y);
            b.Face(-z, y, x);
            break;
    }
    return out;
}

}  // namespace engine
