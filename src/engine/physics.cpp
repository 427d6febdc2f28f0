/*
 * Wraps a Box2D world behind bodies and colliders that work in degrees, and turns its contacts
 * into events for game code. Step runs the simulation while the Callbacks object queues what began
 * or ended; the Dispatch methods later hand those queues to handlers, outside the step. Removals
 * asked for during a delivery are only marked, then carried out by FinishDelivery once the
 * outermost delivery ends, because the events in hand still point at colliders. Each fixture and
 * each b2Body stores a pointer back to its wrapper, so wrappers must outlive their Box2D
 * counterparts, except when the whole world is torn down.
 */
#include "engine/physics.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include <box2d/box2d.h>

#include "engine/log.h"
#include "engine/physics_geometry.h"

namespace berrova::engine {
namespace {

// Solver passes per step: more passes give stiffer stacks and less overlap but cost time on every
// step.
constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;
constexpr float kDegreesPerRadian = 180.0f / std::numbers::pi_v<float>;

b2Vec2 ToB2(Vec2 v) { return {v.x, v.y}; }
Vec2 FromB2(const b2Vec2& v) { return {v.x, v.y}; }
float ToRadians(float degrees) { return degrees / kDegreesPerRadian; }
float ToDegrees(float radians) { return radians * kDegreesPerRadian; }
bool Finite(Vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

b2BodyType ToB2(BodyDef::Type type) {
    switch (type) {
        case BodyDef::Type::Static: return b2_staticBody;
        case BodyDef::Type::Kinematic: return b2_kinematicBody;
        case BodyDef::Type::Dynamic: break;
    }
    return b2_dynamicBody;
}

// Both fixtures of an edge chain return the same Collider here, so contacts and queries see the
// chain as one thing.
Collider* ColliderOf(b2Fixture* fixture) {
    // Box2D keeps user data as an integer; it holds the Collider* stored when the fixture was made.
    return reinterpret_cast<Collider*>(fixture->GetUserData().pointer);  // NOLINT(performance-no-int-to-ptr)
}

// The returned number is always a valid index into the layer matrix. A bad layer is replaced
// instead of refused, so the caller still gets its collider.
int CheckedLayer(int layer) {
    if (layer >= 0 && layer < kLayerCount) return layer;
    Log().warn("physics: layer {} is outside 0..{}, using layer {}", layer, kLayerCount - 1, kLayerDefault);
    return kLayerDefault;
}

// Only solid colliders weigh; triggers and touch circles are there to be found.
float DefaultDensity(bool trigger, int layer) { return trigger || layer == kLayerTouch ? 0.0f : 1.0f; }

// A polygon's corners and outward normals in body coordinates.
struct LocalPolygon {
    std::array<Vec2, b2_maxPolygonVertices> vertices;
    std::array<Vec2, b2_maxPolygonVertices> normals;
    // Only the first `count` entries of both arrays are filled; the rest are never exposed,
    // because the spans stop at `count`.
    std::size_t count = 0;

    explicit LocalPolygon(const b2PolygonShape& shape) : count(static_cast<std::size_t>(shape.m_count)) {
        for (std::size_t i = 0; i < count; ++i) {
            vertices[i] = FromB2(shape.m_vertices[i]);
            normals[i] = FromB2(shape.m_normals[i]);
        }
    }
    std::span<const Vec2> Vertices() const { return {vertices.data(), count}; }
    std::span<const Vec2> Normals() const { return {normals.data(), count}; }
};

// Query-side tests of one fixture, exact for every shape (no collision skin).
bool FixtureContains(const b2Fixture& fixture, Vec2 point) {
    const b2Transform& xf = fixture.GetBody()->GetTransform();
    const b2Shape* shape = fixture.GetShape();
    switch (shape->GetType()) {
        case b2Shape::e_circle: {
            const auto* circle = static_cast<const b2CircleShape*>(shape);
            // The circle's centre is kept in body coordinates, so it is moved into the world.
            // Polygons below go the other way: the single point is brought into body coordinates,
            // which is cheaper than moving every corner.
            const Vec2 centre = FromB2(b2Mul(xf, circle->m_p));
            return (point - centre).LengthSquared() <= circle->m_radius * circle->m_radius;
        }
        case b2Shape::e_polygon: {
            const LocalPolygon polygon(*static_cast<const b2PolygonShape*>(shape));
            const Vec2 local = FromB2(b2MulT(xf, ToB2(point)));
            return geometry::PolygonContainsPoint(polygon.Vertices(), polygon.Normals(), local);
        }
        // Chains have no inside, so a point is never contained in one; only the circle test below
        // can find them.
        default: return false;
    }
}

bool FixtureOverlapsCircle(const b2Fixture& fixture, Vec2 centre, float radius) {
    const b2Transform& xf = fixture.GetBody()->GetTransform();
    const b2Shape* shape = fixture.GetShape();
    switch (shape->GetType()) {
        case b2Shape::e_circle: {
            const auto* circle = static_cast<const b2CircleShape*>(shape);
            const Vec2 other = FromB2(b2Mul(xf, circle->m_p));
            // Two circles touch when their centres are no further apart than both radii together.
            // With radii 0.5 and 0.25 the reach is 0.75, so centres 0.7 apart overlap: 0.49 <=
            // 0.5625. Comparing squares avoids a square root.
            const float reach = radius + circle->m_radius;
            return (centre - other).LengthSquared() <= reach * reach;
        }
        case b2Shape::e_polygon: {
            const LocalPolygon polygon(*static_cast<const b2PolygonShape*>(shape));
            const Vec2 local = FromB2(b2MulT(xf, ToB2(centre)));
            return geometry::PolygonOverlapsCircle(polygon.Vertices(), polygon.Normals(), local, radius);
        }
        case b2Shape::e_chain: {
            const auto* chain = static_cast<const b2ChainShape*>(shape);
            const Vec2 local = FromB2(b2MulT(xf, ToB2(centre)));
            // Walks neighbouring pairs of vertices. For a loop, Box2D stores the first vertex
            // again at the end, so the closing segment is covered without a special case.
            for (int i = 0; i + 1 < chain->m_count; ++i) {
                if (geometry::SegmentDistanceSquared(local, FromB2(chain->m_vertices[i]),
                                                     FromB2(chain->m_vertices[i + 1])) <= radius * radius) {
                    return true;
                }
            }
            return false;
        }
        default: return false;
    }
}

}  // namespace

// Box2D calls these during the step; they only decide and record, never run game code.
class PhysicsWorld::Callbacks final : public b2ContactListener, public b2ContactFilter {
public:
    explicit Callbacks(PhysicsWorld& world) : world_(world) {}

    // Also consulted again for existing contacts after a Refilter, which is how disabling a
    // collider or changing its layer ends contacts that have already begun.
    bool ShouldCollide(b2Fixture* fixtureA, b2Fixture* fixtureB) override {
        const Collider* a = ColliderOf(fixtureA);
        const Collider* b = ColliderOf(fixtureB);
        if (a == nullptr || b == nullptr || !a->IsEnabled() || !b->IsEnabled()) return false;
        return world_.LayersCollide(a->Layer(), b->Layer());
    }

    void BeginContact(b2Contact* contact) override { Record(contact, true); }
    void EndContact(b2Contact* contact) override { Record(contact, false); }

private:
    void Record(b2Contact* contact, bool begin) {
        // During teardown the Collider objects may already be freed, so the user data must not be
        // followed.
        if (world_.tearingDown_) return;
        Collider* a = ColliderOf(contact->GetFixtureA());
        Collider* b = ColliderOf(contact->GetFixtureB());
        if (a == nullptr || b == nullptr) return;
        // Box2D gives no useful order for the pair, so the lower id goes first and the same two
        // colliders are reported the same way round each time.
        if (b->Id() < a->Id()) std::swap(a, b);
        const bool triggerA = a->IsTrigger();
        const bool triggerB = b->IsTrigger();
        // A trigger comes first in its own event, and two triggers that meet produce two events,
        // one from each side. For example, trigger 7 meeting solid 3 is sorted to (3, 7), then
        // queued once as {7, 3}.
        if (triggerA) world_.triggerEvents_.push_back({a, b, begin});
        if (triggerB) world_.triggerEvents_.push_back({b, a, begin});
        // Solid contacts are far more frequent than trigger hits, so they are recorded only while
        // someone listens. Trigger events are queued regardless, since a single collider may have
        // its own callback.
        if (!triggerA && !triggerB && world_.contactListener_) world_.contactEvents_.push_back({a, b, begin});
    }

    PhysicsWorld& world_;
};

// ---------------------------------------------------------------------------- Collider

Collider::Collider(Key, Body& body, b2Fixture* fixture, Shape shape, int layer, std::uint64_t id)
    : body_(&body), fixture_(fixture), shape_(shape), layer_(layer), id_(id) {}

Collider::~Collider() = default;

// A collider goes down with its body, so either mark counts. Dispatching and queries use this to
// skip colliders that still exist but are waiting for removal.
bool Collider::IsBeingRemoved() const { return doomed_ || body_->IsBeingRemoved(); }

void Collider::SetLayer(int layer) {
    layer = CheckedLayer(layer);
    if (layer == layer_) return;
    layer_ = layer;
    Refilter();
}

bool Collider::IsTrigger() const { return fixture_->IsSensor(); }

void Collider::SetTrigger(bool trigger) {
    // Edge chains stay solid; the request is ignored silently.
    if (shape_ == Shape::Chain) return;
    fixture_->SetSensor(trigger);
}

void Collider::SetEnabled(bool enabled) {
    if (enabled == enabled_) return;
    enabled_ = enabled;
    Refilter();
}

void Collider::Refilter() {
    // Ends the contacts the filter now refuses and lets the fixture find new pairs. Re-placing
    // the body at its own transform makes the next step search for them first thing, so a
    // begin event comes after one step, as for a new collider; waking makes it look at all.
    fixture_->Refilter();
    if (backFixture_ != nullptr) backFixture_->Refilter();
    body_->Reseat();
}

float Collider::Radius() const {
    return shape_ == Shape::Circle ? fixture_->GetShape()->m_radius : 0.0f;
}

void Collider::SetRadius(float radius) {
    if (shape_ != Shape::Circle) return;
    // Written as a negated comparison so that NaN is refused too: `radius <= 0` would be false for
    // NaN and let it through. The other setters here use the same form.
    if (!(radius > 0.0f) || !std::isfinite(radius)) {
        Log().warn("physics: ignored circle radius {}", radius);
        return;
    }
    fixture_->GetShape()->m_radius = radius;
    // Mass follows the area, so a circle of twice the radius would weigh four times as much. If
    // the body has a fixed mass, this restores that total by scaling densities instead.
    body_->RefreshMass();
    // Re-placing the body at its own transform refits the broad-phase box to the new size.
    body_->Reseat();
}

Vec2 Collider::Offset() const {
    if (shape_ != Shape::Circle) return {};
    return FromB2(static_cast<const b2CircleShape*>(fixture_->GetShape())->m_p);
}

float Collider::Friction() const { return fixture_->GetFriction(); }

void Collider::SetFriction(float friction) {
    // Box2D mixes friction when a contact is created, so contacts that already exist keep their
    // old value. Restitution behaves the same way.
    fixture_->SetFriction(friction);
    if (backFixture_ != nullptr) backFixture_->SetFriction(friction);
}

float Collider::Restitution() const { return fixture_->GetRestitution(); }

void Collider::SetRestitution(float restitution) {
    fixture_->SetRestitution(restitution);
    if (backFixture_ != nullptr) backFixture_->SetRestitution(restitution);
}

float Collider::Density() const { return fixture_->GetDensity(); }

void Collider::SetDensity(float density) {
    if (!(density >= 0.0f) || !std::isfinite(density)) {
        Log().warn("physics: ignored density {}", density);
        return;
    }
    fixture_->SetDensity(density);
    // On a body with a fixed mass the total does not change; only the share of each collider does.
    // With a fixed mass of 3 and two colliders of equal mass, doubling one density gives them 2
    // and 1.
    body_->RefreshMass();
}

// ---------------------------------------------------------------------------- Body

Body::Body(Key, PhysicsWorld& world, b2Body* body, const BodyDef& def)
    : world_(&world), body_(body), freezeX_(def.freezeX), freezeY_(def.freezeY), anchor_(def.position),
      userData_(def.userData) {}

Body::~Body() {
    // The world is going away as a whole and frees its own bodies, so there is no need to detach
    // this one or to clean the event queues.
    if (world_->tearingDown_) return;
    world_->world_->DestroyBody(body_);  // ends its contacts, which queue events...
    for (const auto& collider : colliders_) world_->ForgetEventsOf(collider.get());  // ...dropped here
}

Vec2 Body::Position() const { return FromB2(body_->GetPosition()); }

void Body::SetPosition(Vec2 position) {
    if (!Finite(position)) {
        Log().warn("physics: ignored body position ({}, {})", position.x, position.y);
        return;
    }
    // The anchor moves along with the body. Otherwise AfterStep would pull a body with a frozen
    // axis back to its old place on the next step.
    anchor_ = position;
    body_->SetTransform(ToB2(position), body_->GetAngle());
    if (body_->GetType() != b2_staticBody) body_->SetAwake(true);
}

float Body::AngleDegrees() const { return ToDegrees(body_->GetAngle()); }

void Body::SetAngleDegrees(float degrees) {
    if (!std::isfinite(degrees)) return;
    body_->SetTransform(body_->GetPosition(), ToRadians(degrees));
    if (body_->GetType() != b2_staticBody) body_->SetAwake(true);
}

Vec2 Body::Velocity() const { return FromB2(body_->GetLinearVelocity()); }

void Body::SetVelocity(Vec2 velocity) {
    if (!Finite(velocity)) return;
    // Frozen axes are dropped at once, so a read straight after this shows what the body will do:
    // (3, 4) with X frozen is stored as (0, 4).
    if (freezeX_) velocity.x = 0.0f;
    if (freezeY_) velocity.y = 0.0f;
    body_->SetLinearVelocity(ToB2(velocity));
}

float Body::AngularVelocity() const { return ToDegrees(body_->GetAngularVelocity()); }

void Body::SetAngularVelocity(float degreesPerSecond) {
    if (!std::isfinite(degreesPerSecond)) return;
    // Box2D would still integrate a spin given to a fixed-rotation body.
    body_->SetAngularVelocity(body_->IsFixedRotation() ? 0.0f : ToRadians(degreesPerSecond));
}

void Body::AddForce(Vec2 force) {
    // The `true` wakes a sleeping body, which would otherwise ignore the force. Frozen axes are
    // not filtered here; AfterStep puts the body back on its anchor and clears the velocity.
    if (Finite(force)) body_->ApplyForceToCenter(ToB2(force), true);
}

void Body::AddImpulse(Vec2 impulse) {
    if (Finite(impulse)) body_->ApplyLinearImpulseToCenter(ToB2(impulse), true);
}

float Body::GravityScale() const { return body_->GetGravityScale(); }

void Body::SetGravityScale(float scale) {
    if (!std::isfinite(scale)) return;
    body_->SetGravityScale(scale);
    if (body_->GetType() == b2_dynamicBody) body_->SetAwake(true);
}

float Body::LinearDamping() const { return body_->GetLinearDamping(); }

void Body::SetLinearDamping(float damping) {
    if (std::isfinite(damping) && damping >= 0.0f) body_->SetLinearDamping(damping);
}

float Body::Mass() const { return body_->GetMass(); }

void Body::SetMass(float mass) {
    if (!(mass > 0.0f) || !std::isfinite(mass)) {
        Log().warn("physics: ignored body mass {}", mass);
        return;
    }
    // Remembered, not just applied: every later change of colliders, density or type goes through
    // RefreshMass, which restores this total. On a static or kinematic body it waits until the
    // type becomes Dynamic.
    fixedMass_ = mass;
    RefreshMass();
}

// Box2D derives mass from the fixtures' densities, so this first lets it do that and then corrects
// the result to the fixed mass, if one was set. It must run after anything that alters a shape, a
// density or the set of fixtures.
void Body::RefreshMass() {
    body_->ResetMassData();
    if (fixedMass_ <= 0.0f || body_->GetType() != b2_dynamicBody) return;
    // Scale the densities of the colliders that carry mass; the shapes stay as they are.
    bool anyDensity = false;
    for (b2Fixture* f = body_->GetFixtureList(); f != nullptr; f = f->GetNext()) {
        anyDensity = anyDensity || f->GetDensity() > 0.0f;
    }
    b2MassData data;
    body_->GetMassData(&data);
    if (anyDensity && data.mass > 0.0f) {
        // All densities are multiplied by the same factor, so the centre of mass and the
        // proportions between colliders stay put. Colliders weighing 2 in total with a fixed mass
        // of 3 give a factor of 1.5.
        const float scale = fixedMass_ / data.mass;
        for (b2Fixture* f = body_->GetFixtureList(); f != nullptr; f = f->GetNext()) {
            f->SetDensity(f->GetDensity() * scale);
        }
        body_->ResetMassData();
        return;
    }
    // Nothing carries mass (only triggers): a point mass with a small disc's inertia.
    data.mass = fixedMass_;
    data.center = b2Vec2_zero;
    // The inertia of a disc is half its mass times its radius squared; 0.25 is the square of a
    // radius of 0.5. A mass of 2 gives 0.25. It lets the body turn under torque without any solid
    // shape.
    data.I = 0.5f * fixedMass_ * 0.25f;
    body_->SetMassData(&data);
}

bool Body::FreezeRotation() const { return body_->IsFixedRotation(); }

void Body::SetFreezeX(bool freeze) {
    // The anchor is taken only when the axis goes from free to frozen. Freezing again while
    // already frozen keeps the first anchor, so small drifts cannot add up.
    if (freeze && !freezeX_) anchor_.x = Position().x;
    freezeX_ = freeze;
}

void Body::SetFreezeY(bool freeze) {
    if (freeze && !freezeY_) anchor_.y = Position().y;
    freezeY_ = freeze;
}

void Body::SetFreezeRotation(bool freeze) { body_->SetFixedRotation(freeze); }

// Clears velocity that impulses or earlier contacts left on a frozen axis, before the solver can
// turn it into movement. Velocity is written only when it really changes, because setting a
// nonzero velocity wakes a body.
void Body::BeforeStep() {
    if (!freezeX_ && !freezeY_) return;
    b2Vec2 v = body_->GetLinearVelocity();
    if ((freezeX_ && v.x != 0.0f) || (freezeY_ && v.y != 0.0f)) {
        if (freezeX_) v.x = 0.0f;
        if (freezeY_) v.y = 0.0f;
        body_->SetLinearVelocity(v);
    }
}

void Body::AfterStep() {
    if (!freezeX_ && !freezeY_) return;
    b2Vec2 p = body_->GetPosition();
    // Contacts can still push a body along a frozen axis during the step, so its position is put
    // back. With X anchored at 2, a result of (2.01, 5.1) becomes (2, 5.1). Bodies that did not
    // stray are left alone, which saves refitting them.
    if ((freezeX_ && p.x != anchor_.x) || (freezeY_ && p.y != anchor_.y)) {
        if (freezeX_) p.x = anchor_.x;
        if (freezeY_) p.y = anchor_.y;
        body_->SetTransform(p, body_->GetAngle());
    }
    BeforeStep();  // the solver may have given the frozen axis a velocity; reads must show 0
}

bool Body::IsEnabled() const { return body_->IsEnabled(); }
// Disabling makes Box2D drop the body's contacts at once, so end events can be queued outside a
// step. Enabling finds contacts again only on the next step.
void Body::SetEnabled(bool enabled) { body_->SetEnabled(enabled); }
bool Body::IsAwake() const { return body_->IsAwake(); }
void Body::SetAwake(bool awake) { body_->SetAwake(awake); }

// Changes no coordinates and leaves the freeze anchor alone, unlike SetPosition. It exists for its
// side effects on the broad phase and on sleep.
void Body::Reseat() {
    body_->SetTransform(body_->GetPosition(), body_->GetAngle());
    body_->SetAwake(true);
}
bool Body::IsBullet() const { return body_->IsBullet(); }
void Body::SetBullet(bool bullet) { body_->SetBullet(bullet); }

Body::Type Body::GetType() const {
    switch (body_->GetType()) {
        case b2_staticBody: return Type::Static;
        case b2_kinematicBody: return Type::Kinematic;
        case b2_dynamicBody: break;
    }
    return Type::Dynamic;
}

void Body::SetType(Type type) {
    body_->SetType(ToB2(type));
    // Changing the type makes Box2D recompute mass from density, which discards a fixed mass, so
    // it is applied again.
    RefreshMass();
}

Collider* Body::Attach(b2Fixture* fixture, Collider::Shape shape, int layer) {
    auto collider = std::make_unique<Collider>(Collider::Key{}, *this, fixture, shape, layer,
                                               world_->NextColliderId());
    // Set after the fixture exists but before any step, and contacts are created only in a step,
    // so callbacks find the pointer in place.
    fixture->GetUserData().pointer = reinterpret_cast<std::uintptr_t>(collider.get());
    colliders_.push_back(std::move(collider));
    RefreshMass();
    return colliders_.back().get();
}

Collider* Body::AttachShape(const b2Shape& shape, Collider::Shape kind, bool trigger, int layer) {
    // Checked before the density is chosen, since the density depends on the layer. CreateFixture
    // copies the shape, so callers may pass one that lives on their stack.
    layer = CheckedLayer(layer);
    b2FixtureDef def;
    def.shape = &shape;
    def.density = DefaultDensity(trigger, layer);
    def.isSensor = trigger;
    return Attach(body_->CreateFixture(&def), kind, layer);
}

Collider* Body::AddCircle(float radius, Vec2 offset, bool trigger, int layer) {
    if (!(radius > 0.0f) || !std::isfinite(radius) || !Finite(offset)) {
        Log().error("physics: cannot add a circle of radius {} at ({}, {})", radius, offset.x, offset.y);
        return nullptr;
    }
    b2CircleShape shape;
    shape.m_radius = radius;
    shape.m_p = ToB2(offset);
    return AttachShape(shape, Collider::Shape::Circle, trigger, layer);
}

Collider* Body::AddBox(Vec2 halfSize, Vec2 offset, float angleDegrees, bool trigger, int layer) {
    if (!(halfSize.x > 0.0f) || !(halfSize.y > 0.0f) || !Finite(halfSize) || !Finite(offset) ||
        !std::isfinite(angleDegrees)) {
        Log().error("physics: cannot add a box of half size ({}, {})", halfSize.x, halfSize.y);
        return nullptr;
    }
    b2PolygonShape shape;
    // Box2D takes half extents: (1, 0.5) makes a box 2 wide and 1 high, turned about its own
    // centre at `offset`.
    shape.SetAsBox(halfSize.x, halfSize.y, ToB2(offset), ToRadians(angleDegrees));
    return AttachShape(shape, Collider::Shape::Polygon, trigger, layer);
}

Collider* Body::AddPolygon(std::span<const Vec2> points, bool trigger, int layer) {
    // Box2D asserts on degenerate input instead of reporting it, so the points are checked first.
    // Its Set then stores the convex hull of the points, not the outline as given.
    if (!geometry::IsUsablePolygon(points, b2_maxPolygonVertices)) {
        Log().error("physics: cannot add a polygon of {} points: it needs 3..{} points around an area",
                    points.size(), b2_maxPolygonVertices);
        return nullptr;
    }
    std::vector<b2Vec2> vertices;
    vertices.reserve(points.size());
    for (Vec2 p : points) vertices.push_back(ToB2(p));
    b2PolygonShape shape;
    shape.Set(vertices.data(), static_cast<int32>(vertices.size()));
    return AttachShape(shape, Collider::Shape::Polygon, trigger, layer);
}

Collider* Body::AddEdgeChain(std::span<const Vec2> points, bool loop, int layer) {
    if (!geometry::IsUsableChain(points, loop, b2_linearSlop)) {
        Log().error("physics: cannot add an edge chain of {} points ({}): points must be distinct",
                    points.size(), loop ? "loop" : "open");
        return nullptr;
    }
    // Box2D chains collide on one side only; the same chain reversed covers the other side.
    std::vector<b2Vec2> forward;
    forward.reserve(points.size());
    for (Vec2 p : points) forward.push_back(ToB2(p));
    std::vector<b2Vec2> backward(forward.rbegin(), forward.rend());
    const auto count = static_cast<int32>(forward.size());

    auto makeChain = [&](const std::vector<b2Vec2>& v) {
        b2ChainShape shape;
        if (loop) {
            shape.CreateLoop(v.data(), count);
        } else {
            // Ghost vertices continuing the end segments straight.
            const b2Vec2 before = v[0] + (v[0] - v[1]);
            const b2Vec2 after = v[v.size() - 1] + (v[v.size() - 1] - v[v.size() - 2]);
            shape.CreateChain(v.data(), count, before, after);
        }
        b2FixtureDef def;
        def.shape = &shape;
        def.density = 0.0f;
        return body_->CreateFixture(&def);
    };
    b2Fixture* front = makeChain(forward);
    b2Fixture* back = makeChain(backward);
    // Only the front fixture goes through Attach, so the pair counts as one collider with one id.
    // The back one is then linked by hand and must be kept in step wherever fixture settings
    // change.
    Collider* collider = Attach(front, Collider::Shape::Chain, CheckedLayer(layer));
    collider->backFixture_ = back;
    back->GetUserData().pointer = reinterpret_cast<std::uintptr_t>(collider);
    return collider;
}

void Body::RemoveCollider(Collider* collider) {
    if (collider == nullptr || &collider->GetBody() != this || collider->doomed_) return;
    // A handler may remove the very collider it is being told about, and later events in the batch
    // may name it too. It is therefore only marked here, and the mark makes a second request do
    // nothing.
    if (world_->Delivering()) {
        collider->doomed_ = true;
        world_->doomedColliders_.push_back(collider);
        return;
    }
    DestroyCollider(collider);
}

void Body::DestroyCollider(Collider* collider) {
    const auto it = std::find_if(colliders_.begin(), colliders_.end(),
                                 [collider](const auto& owned) { return owned.get() == collider; });
    if (it == colliders_.end()) return;
    // The order matters: destroying the fixtures ends their contacts, and those callbacks still
    // read the Collider. The end events are then dropped, and only after that is the Collider
    // freed.
    body_->DestroyFixture(collider->fixture_);
    if (collider->backFixture_ != nullptr) body_->DestroyFixture(collider->backFixture_);
    world_->ForgetEventsOf(collider);
    colliders_.erase(it);
    RefreshMass();
}

// Colliders are in the order they were added. Removing one shifts the later ones down, so an index
// should not be kept across removals.
Collider* Body::ColliderAt(std::size_t index) const {
    return index < colliders_.size() ? colliders_[index].get() : nullptr;
}

// ---------------------------------------------------------------------------- PhysicsWorld

PhysicsWorld::PhysicsWorld()
    : world_(std::make_unique<b2World>(b2Vec2(0.0f, -9.81f))), callbacks_(std::make_unique<Callbacks>(*this)) {
    world_->SetContactListener(callbacks_.get());
    world_->SetContactFilter(callbacks_.get());
    for (int layer = 0; layer < kLayerCount; ++layer) {
        // The touch layer starts out colliding with nothing, itself included, and no other layer
        // has its bit. The matrix is symmetric from the start, which LayersCollide relies on.
        layerMatrix_[layer] = layer == kLayerTouch ? 0u : kAllLayers & ~LayerMask(kLayerTouch);
    }
}

PhysicsWorld::~PhysicsWorld() {
    tearingDown_ = true;
    bodies_.clear();
    world_.reset();
}

std::size_t PhysicsWorld::ContactCount() const { return static_cast<std::size_t>(world_->GetContactCount()); }

Vec2 PhysicsWorld::Gravity() const { return FromB2(world_->GetGravity()); }

void PhysicsWorld::SetGravity(Vec2 gravity) {
    if (Finite(gravity)) world_->SetGravity(ToB2(gravity));
}

Body* PhysicsWorld::CreateBody(const BodyDef& def) {
    if (!Finite(def.position) || !std::isfinite(def.angleDegrees)) {
        Log().error("physics: cannot create a body at ({}, {}) angle {}", def.position.x, def.position.y,
                    def.angleDegrees);
        return nullptr;
    }
    b2BodyDef b2def;
    b2def.type = ToB2(def.type);
    b2def.position = ToB2(def.position);
    b2def.angle = ToRadians(def.angleDegrees);
    b2def.gravityScale = std::isfinite(def.gravityScale) ? def.gravityScale : 1.0f;
    b2def.fixedRotation = def.freezeRotation;
    // A negative damping would speed the body up, so it becomes 0. NaN becomes 0 as well, because
    // std::max returns its first argument when the comparison fails.
    b2def.linearDamping = std::max(0.0f, def.linearDamping);
    b2def.angularDamping = std::max(0.0f, def.angularDamping);
    b2def.bullet = def.bullet;
    auto body = std::make_unique<Body>(Body::Key{}, *this, world_->CreateBody(&b2def), def);
    body->body_->GetUserData().pointer = reinterpret_cast<std::uintptr_t>(body.get());
    bodies_.push_back(std::move(body));
    return bodies_.back().get();
}

void PhysicsWorld::DestroyBody(Body* body) {
    if (body == nullptr || body->doomed_) return;
    const auto it =
        std::find_if(bodies_.begin(), bodies_.end(), [body](const auto& owned) { return owned.get() == body; });
    if (it == bodies_.end()) return;
    if (Delivering()) {
        body->doomed_ = true;
        doomedBodies_.push_back(body);
        return;
    }
    bodies_.erase(it);
}

bool PhysicsWorld::IsContinuousCollision() const { return world_->GetContinuousPhysics(); }

void PhysicsWorld::SetContinuousCollision(bool on) { world_->SetContinuousPhysics(on); }

// The loops over the bodies need no protection against changes, since no handler runs in here.
// Events wait in the queues until a Dispatch method is called.
void PhysicsWorld::Step(float dt) {
    if (!(dt > 0.0f) || !std::isfinite(dt)) return;
    for (const auto& body : bodies_) body->BeforeStep();
    world_->Step(dt, kVelocityIterations, kPositionIterations);
    for (const auto& body : bodies_) body->AfterStep();
    if (restRule_.seconds > 0.0f) ApplyRestRule(dt);
}

void PhysicsWorld::SetRestRule(const RestRule& rule) {
    restRule_ = rule.seconds > 0.0f && std::isfinite(rule.seconds) ? rule : RestRule{};
    stillSeconds_ = 0.0f;
}

// Puts the whole scene to sleep together: one awake dynamic body above either speed limit restarts
// the clock for all. With `seconds` at 0.5 and steps of 0.25, the second still step in a row
// reaches the limit. Static, kinematic, disabled and sleeping bodies do not count.
void PhysicsWorld::ApplyRestRule(float dt) {
    const float linear2 = restRule_.linearSpeed * restRule_.linearSpeed;
    const float angular = ToRadians(restRule_.angularSpeed);
    bool anyAwake = false;
    for (b2Body* b = world_->GetBodyList(); b != nullptr; b = b->GetNext()) {
        if (b->GetType() != b2_dynamicBody || !b->IsEnabled() || !b->IsAwake()) continue;
        anyAwake = true;
        if (b->GetLinearVelocity().LengthSquared() > linear2 || std::abs(b->GetAngularVelocity()) > angular) {
            stillSeconds_ = 0.0f;
            return;
        }
    }
    stillSeconds_ = anyAwake ? stillSeconds_ + dt : 0.0f;
    if (stillSeconds_ < restRule_.seconds) return;
    stillSeconds_ = 0.0f;
    for (b2Body* b = world_->GetBodyList(); b != nullptr; b = b->GetNext()) {
        if (b->GetType() == b2_dynamicBody && b->IsEnabled()) b->SetAwake(false);
    }
}

namespace {

bool Gone(const Collider* collider) { return collider->IsBeingRemoved(); }

// The batch being delivered comes out of `queue` (handlers may queue new events meanwhile) into a
// buffer taken from `spare`, which goes back to `spare` emptied afterwards: both buffers keep their
// capacity, so delivering a step's events allocates nothing once they have grown. A delivery inside
// a delivery finds `spare` taken and starts with a fresh buffer.
template <typename Event>
class EventBatch {
public:
    EventBatch(std::vector<Event>& queue, std::vector<Event>& spare) : spare_(spare) {
        // First takes the spare buffer, then trades it for the full queue, so the queue is left
        // empty but with capacity for new events.
        events_.swap(spare_);
        events_.swap(queue);
    }
    ~EventBatch() {
        events_.clear();
        spare_.swap(events_);
    }
    EventBatch(const EventBatch&) = delete;
    EventBatch& operator=(const EventBatch&) = delete;
    const std::vector<Event>& events() const { return events_; }

private:
    std::vector<Event>& spare_;
    std::vector<Event> events_;
};

}  // namespace

void PhysicsWorld::DispatchTriggerEvents() {
    if (triggerEvents_.empty()) return;
    const EventBatch<TriggerEvent> batch(triggerEvents_, spareTriggerEvents_);
    ++deliveryDepth_;
    for (const TriggerEvent& event : batch.events()) {
        // An earlier handler in this batch may have removed either collider. Both pointers are
        // still valid, because removal waits for FinishDelivery, but nobody should hear about them
        // any more.
        if (Gone(event.trigger) || Gone(event.other)) continue;
        if (event.trigger->triggerCallback_) {
            const auto callback = event.trigger->triggerCallback_;  // the handler may replace it
            callback(event);
            if (Gone(event.trigger) || Gone(event.other)) continue;
        }
        if (triggerListener_) {
            const auto listener = triggerListener_;
            listener(event);
        }
    }
    --deliveryDepth_;
    FinishDelivery();
}

void PhysicsWorld::DispatchContactEvents() {
    if (contactEvents_.empty()) return;
    const EventBatch<ContactEvent> batch(contactEvents_, spareContactEvents_);
    ++deliveryDepth_;
    for (const ContactEvent& event : batch.events()) {
        if (Gone(event.a) || Gone(event.b) || !contactListener_) continue;
        const auto listener = contactListener_;
        listener(event);
    }
    --deliveryDepth_;
    FinishDelivery();
}

void PhysicsWorld::DispatchEvents() {
    // Triggers go first. A collider removed by a trigger handler is destroyed before the contacts
    // are delivered, and its queued contacts vanish with it.
    DispatchTriggerEvents();
    DispatchContactEvents();
}

void PhysicsWorld::SetTriggerListener(std::function<void(const TriggerEvent&)> listener) {
    triggerListener_ = std::move(listener);
}

void PhysicsWorld::SetContactListener(std::function<void(const ContactEvent&)> listener) {
    contactListener_ = std::move(listener);
    // Drops what was recorded for the old listener, so that one set later does not receive stale
    // contacts.
    if (!contactListener_) contactEvents_.clear();
}

// Cleans only the waiting queues, not a batch being delivered. That is why colliders must not be
// destroyed while a delivery is running.
void PhysicsWorld::ForgetEventsOf(const Collider* collider) {
    std::erase_if(triggerEvents_, [collider](const TriggerEvent& e) {
        return e.trigger == collider || e.other == collider;
    });
    std::erase_if(contactEvents_, [collider](const ContactEvent& e) { return e.a == collider || e.b == collider; });
}

void PhysicsWorld::FinishDelivery() {
    if (Delivering()) return;
    // Destroying can queue nothing that survives (its own end events are dropped), so one pass is enough.
    std::vector<Collider*> colliders;
    colliders.swap(doomedColliders_);
    for (Collider* collider : colliders) {
        // A collider of a doomed body is skipped, as it is freed with the body below.
        // DestroyCollider is called directly because RemoveCollider ignores colliders that are
        // already marked.
        if (!collider->body_->doomed_) collider->body_->DestroyCollider(collider);
    }
    std::vector<Body*> bodies;
    bodies.swap(doomedBodies_);
    for (Body* body : bodies) {
        // DestroyBody returns early for a marked body, so the mark must be cleared first.
        body->doomed_ = false;
        DestroyBody(body);
    }
}

void PhysicsWorld::SetLayersCollide(int a, int b, bool collide) {
    if (LayerMask(a) == 0 || LayerMask(b) == 0) {
        Log().warn("physics: ignored layer pair ({}, {}), layers are 0..{}", a, b, kLayerCount - 1);
        return;
    }
    // Leaving early when nothing changes matters, since refiltering wakes every body with a
    // collider on these layers.
    if (LayersCollide(a, b) == collide) return;
    if (collide) {
        // Both rows are written to keep the matrix symmetric; LayersCollide reads only the row of
        // its first argument.
        layerMatrix_[a] |= LayerMask(b);
        layerMatrix_[b] |= LayerMask(a);
    } else {
        layerMatrix_[a] &= ~LayerMask(b);
        layerMatrix_[b] &= ~LayerMask(a);
    }
    RefilterLayer(a);
    if (b != a) RefilterLayer(b);
}

bool PhysicsWorld::LayersCollide(int a, int b) const {
    if (LayerMask(a) == 0 || LayerMask(b) == 0) return false;
    return (layerMatrix_[a] & LayerMask(b)) != 0;
}

void PhysicsWorld::RefilterLayer(int layer) {
    for (const auto& body : bodies_) {
        for (const auto& collider : body->colliders_) {
            if (collider->layer_ == layer) collider->Refilter();
        }
    }
}

namespace {

// Gathers the enabled colliders on the mask whose fixtures pass `test`.
template <typename Test>
class Gatherer final : public b2QueryCallback {
public:
    Gatherer(std::uint32_t mask, std::vector<Collider*>& out, Test test) : mask_(mask), out_(out), test_(test) {}

    // Always returns true, because false would end the query at the first hit. The cheap checks
    // come first and the exact geometry last.
    bool ReportFixture(b2Fixture* fixture) override {
        Collider* collider = ColliderOf(fixture);
        if (collider == nullptr || !collider->IsEnabled() || collider->IsBeingRemoved()) return true;
        // Only the caller's mask decides here, not the layer matrix, so colliders on the touch
        // layer can be found although they collide with nothing.
        if ((LayerMask(collider->Layer()) & mask_) == 0) return true;
        if (test_(*fixture)) out_.push_back(collider);
        return true;
    }

private:
    std::uint32_t mask_;
    std::vector<Collider*>& out_;
    Test test_;
};

void SortById(std::vector<Collider*>& out) {
    // Box2D reports hits in the order of its internal tree, so sorting by id makes results
    // repeatable. It also puts duplicates side by side, which std::unique needs.
    std::sort(out.begin(), out.end(), [](const Collider* a, const Collider* b) { return a->Id() < b->Id(); });
    out.erase(std::unique(out.begin(), out.end()), out.end());  // chains report one hit per segment
}

}  // namespace

void PhysicsWorld::OverlapCircle(Vec2 centre, float radius, std::uint32_t layerMask,
                                 std::vector<Collider*>& out) const {
    // Emptied before the arguments are checked, so a refused query gives no hits instead of those
    // of an earlier call.
    out.clear();
    if (!Finite(centre) || !(radius >= 0.0f) || !std::isfinite(radius) || layerMask == 0) return;
    // The box only preselects candidates: its corners reach beyond the circle, and Box2D pads its
    // own boxes as well. The exact test then decides. A circle at (1, 2) with radius 0.5 searches
    // (0.5, 1.5) to (1.5, 2.5).
    b2AABB box;
    box.lowerBound = ToB2(centre - Vec2{radius, radius});
    box.upperBound = ToB2(centre + Vec2{radius, radius});
    Gatherer gatherer(layerMask, out,
                      [centre, radius](const b2Fixture& f) { return FixtureOverlapsCircle(f, centre, radius); });
    world_->QueryAABB(&gatherer, box);
    SortById(out);
}

void PhysicsWorld::OverlapPoint(Vec2 point, std::uint32_t layerMask, std::vector<Collider*>& out) const {
    out.clear();
    if (!Finite(point) || layerMask == 0) return;
    // A box of no size is enough, since it still meets every stored box that covers the point.
    b2AABB box;
    box.lowerBound = ToB2(point);
    box.upperBound = ToB2(point);
    Gatherer gatherer(layerMask, out, [point](const b2Fixture& f) { return FixtureContains(f, point); });
    world_->QueryAABB(&gatherer, box);
    SortById(out);
}

// Convenient for occasional use; the form that fills `out` can reuse one vector's memory when
// called every frame.
std::vector<Collider*> PhysicsWorld::OverlapCircle(Vec2 centre, float radius, std::uint32_t layerMask) const {
    std::vector<Collider*> out;
    OverlapCircle(centre, radius, layerMask, out);
    return out;
}

std::vector<Collider*> PhysicsWorld::OverlapPoint(Vec2 point, std::uint32_t layerMask) const {
    std::vector<Collider*> out;
    OverlapPoint(point, layerMask, out);
    return out;
}

}  // namespace berrova::engine
