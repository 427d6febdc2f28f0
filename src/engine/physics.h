#pragma once
// 2D rigid-body physics: a thin wrapper over Box2D 2.4.
//
// A PhysicsWorld owns Bodies; a Body owns Colliders (circle, box, polygon, edge chain).
// Colliders sit on layers 0..31; a symmetric layer matrix decides which layers make
// contacts. Trigger colliders report begin/end overlap events, collected during Step()
// and delivered afterwards by DispatchTriggerEvents(). Overlap queries return enabled
// colliders on the asked layers, sorted by creation id so results never depend on
// memory layout. Angles are degrees, the world's y axis points up.
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <vector>

#include "engine/vec2.h"

class b2World;
class b2Body;
class b2Fixture;
class b2Shape;

namespace berrova::engine {

constexpr int kLayerDefault = 0;
constexpr int kLayerWall = 1;
constexpr int kLayerBall = 8;
constexpr int kLayerBomb = 9;
// Touch circles: found by point/circle queries only, they never make contacts.
constexpr int kLayerTouch = 10;
constexpr int kLayerCount = 32;

// The bit of one layer in a layer mask; 0 for a layer outside 0..31.
constexpr std::uint32_t LayerMask(int layer) {
    return layer >= 0 && layer < kLayerCount ? (std::uint32_t{1} << layer) : 0u;
}
constexpr std::uint32_t kAllLayers = 0xFFFFFFFFu;

class Body;
class Collider;
class PhysicsWorld;

struct BodyDef {
    enum class Type { Static, Kinematic, Dynamic } type = Type::Dynamic;
    Vec2 position;
    float angleDegrees = 0.0f;
    float gravityScale = 1.0f;
    bool freezeX = false;
    bool freezeY = false;
    bool freezeRotation = false;
    float linearDamping = 0.0f;
    float angularDamping = 0.0f;
    bool bullet = false;
    void* userData = nullptr;
};

// One overlap change between a trigger collider and another collider. When both are
// triggers, each side gets its own event (once as `trigger`, once as `other`).
struct TriggerEvent {
    Collider* trigger = nullptr;
    Collider* other = nullptr;
    bool begin = true;
};

// Two solid colliders started or stopped touching; `a` has the lower creation id.
struct ContactEvent {
    Collider* a = nullptr;
    Collider* b = nullptr;
    bool begin = true;
};

class Collider {
public:
    enum class Shape { Circle, Polygon, Chain };

    Collider(const Collider&) = delete;
    Collider& operator=(const Collider&) = delete;
    ~Collider();

    // Unique within the world, increasing in creation order; orders query results.
    std::uint64_t Id() const { return id_; }
    Body& GetBody() const { return *body_; }
    Shape GetShape() const { return shape_; }

    int Layer() const { return layer_; }
    // Out-of-range layers are logged and replaced by kLayerDefault.
    void SetLayer(int layer);

    bool IsTrigger() const;
    void SetTrigger(bool trigger);

    // A disabled collider makes no contacts (its current overlaps end) and answers no queries.
    bool IsEnabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // True once its removal (or its body's) was asked for during event delivery: it is
    // skipped by queries and events until it goes.
    bool IsBeingRemoved() const;

    // Circle colliders only: other shapes report 0 and ignore SetRadius.
    float Radius() const;
    void SetRadius(float radius);
    // Circle centre in body coordinates (zero for other shapes).
    Vec2 Offset() const;

    float Friction() const;
    void SetFriction(float friction);
    float Restitution() const;
    void SetRestitution(float restitution);
    float Density() const;
    // Changes the body's mass accordingly (unless the body has a fixed mass set by SetMass).
    void SetDensity(float density);

    void* UserData() const { return userData_; }
    void SetUserData(void* data) { userData_ = data; }

    // Called for every trigger event whose `trigger` is this collider, before the world listener.
    void SetTriggerCallback(std::function<void(const TriggerEvent&)> callback) {
        triggerCallback_ = std::move(callback);
    }

private:
    friend class Body;
    friend class PhysicsWorld;
    struct Key {};
    void Refilter();

public:
    Collider(Key, Body& body, b2Fixture* fixture, Shape shape, int layer, std::uint64_t id);

private:
    Body* body_;
    b2Fixture* fixture_;
    b2Fixture* backFixture_ = nullptr;  // chains: the reversed twin that makes walls two-sided
    Shape shape_;
    int layer_;
    std::uint64_t id_;
    bool enabled_ = true;
    bool doomed_ = false;  // removal requested while events were being delivered
    void* userData_ = nullptr;
    std::function<void(const TriggerEvent&)> triggerCallback_;
};

class Body {
public:
    using Type = BodyDef::Type;

    Body(const Body&) = delete;
    Body& operator=(const Body&) = delete;
    ~Body();

    PhysicsWorld& World() const { return *world_; }

    Vec2 Position() const;
    // Teleports the body (also moves the anchor of frozen axes).
    void SetPosition(Vec2 position);
    float AngleDegrees() const;
    void SetAngleDegrees(float degrees);

    Vec2 Velocity() const;
    void SetVelocity(Vec2 velocity);
    // Degrees per second, counter-clockwise positive.
    float AngularVelocity() const;
    void SetAngularVelocity(float degreesPerSecond);

    // Force at the centre of mass for the next step; wakes the body.
    void AddForce(Vec2 force);
    // Immediate change of momentum at the centre of mass; wakes the body.
    void AddImpulse(Vec2 impulse);

    float GravityScale() const;
    void SetGravityScale(float scale);
    float LinearDamping() const;
    void SetLinearDamping(float damping);

    float Mass() const;
    // Keeps the shapes and scales the solid colliders' densities so the mass is `mass`;
    // the mass then stays fixed as colliders are added or changed. Ignored if mass <= 0.
    void SetMass(float mass);

    // Frozen axes keep the anchor position (taken when frozen or teleported): their
    // velocity is zeroed before each step and the position restored after it. Frozen
    // rotation is Box2D's fixed rotation (angular velocity stays 0).
    bool FreezeX() const { return freezeX_; }
    bool FreezeY() const { return freezeY_; }
    bool FreezeRotation() const;
    void SetFreezeX(bool freeze);
    void SetFreezeY(bool freeze);
    void SetFreezeRotation(bool freeze);

    // Disabled bodies neither move, collide nor answer queries; their overlaps end.
    bool IsEnabled() const;
    void SetEnabled(bool enabled);
    bool IsAwake() const;
    void SetAwake(bool awake);
    // Re-places the body at its own transform and wakes it: the next step first looks for its
    // contacts, as it does after any change of the body's colliders.
    void Reseat();
    // True once its removal was asked for during event delivery: it goes when delivery ends.
    bool IsBeingRemoved() const { return doomed_; }
    bool IsBullet() const;
    void SetBullet(bool bullet);

    Type GetType() const;
    void SetType(Type type);

    void* UserData() const { return userData_; }
    void SetUserData(void* data) { userData_ = data; }

    // Colliders. Offsets and points are in body coordinates. Returns nullptr (and logs)
    // for invalid shapes: non-positive radius or size, polygons that are not 3..8 points
    // enclosing an area, chains with fewer than 2 (open) or 3 (loop) distinct points.
    // Solid colliders get density 1; triggers and touch-layer colliders get density 0 and
    // add no mass.
    Collider* AddCircle(float radius, Vec2 offset = {}, bool trigger = false, int layer = kLayerDefault);
    Collider* AddBox(Vec2 halfSize, Vec2 offset = {}, float angleDegrees = 0.0f, bool trigger = false,
                     int layer = kLayerDefault);
    // Convex hull of the points.
    Collider* AddPolygon(std::span<const Vec2> points, bool trigger = false, int layer = kLayerDefault);
    // Walls and frames: edges along the points, closed when `loop`, solid from both sides.
    // Never a trigger.
    Collider* AddEdgeChain(std::span<const Vec2> points, bool loop, int layer = kLayerDefault);
    // Removes one of this body's colliders (deferred while events are being delivered).
    void RemoveCollider(Collider* collider);

    std::size_t ColliderCount() const { return colliders_.size(); }
    Collider* ColliderAt(std::size_t index) const;

private:
    friend class Collider;
    friend class PhysicsWorld;
    struct Key {};

public:
    Body(Key, PhysicsWorld& world, b2Body* body, const BodyDef& def);

private:
    Collider* Attach(b2Fixture* fixture, Collider::Shape shape, int layer);
    // A fixture of `shape` with the default density of its kind, attached as a collider.
    Collider* AttachShape(const b2Shape& shape, Collider::Shape kind, bool trigger, int layer);
    void RefreshMass();
    void BeforeStep();
    void AfterStep();
    void DestroyCollider(Collider* collider);

    PhysicsWorld* world_;
    b2Body* body_;
    std::vector<std::unique_ptr<Collider>> colliders_;
    bool freezeX_ = false;
    bool freezeY_ = false;
    Vec2 anchor_;
    float fixedMass_ = 0.0f;  // > 0 once SetMass was called
    bool doomed_ = false;
    void* userData_ = nullptr;
};

class PhysicsWorld {
public:
    PhysicsWorld();
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    Vec2 Gravity() const;
    void SetGravity(Vec2 gravity);  // default (0, -9.81)

    Body* CreateBody(const BodyDef& def);
    // Destroys the body and its colliders; pending events naming them are dropped.
    // Inside an event handler the destruction waits until delivery ends (the body
    // answers no queries and receives no further events meanwhile). Null or foreign: no-op.
    void DestroyBody(Body* body);
    std::size_t BodyCount() const { return bodies_.size(); }
    // Box2D contacts alive (pairs whose boxes overlap on colliding layers); for diagnostics.
    std::size_t ContactCount() const;

    // Advances the simulation (8 velocity, 3 position iterations). dt <= 0 or NaN: no-op.
    void Step(float dt);
    // Continuous collision (on by default) keeps a fast dynamic body from passing through a static
    // one within a step, at the price of a time-of-impact search after every step. A world whose
    // static shapes are all thicker than any body moves in a step can switch it off.
    bool IsContinuousCollision() const;
    void SetContinuousCollision(bool on);
    // Box2D lets a group of touching bodies sleep once all of them have been nearly still for half
    // a second, with tolerances so tight (0.01 units and 2 degrees a second) that a pile of balls
    // nudging each other stays awake for seconds after it has come to rest. A rest rule puts every
    // awake dynamic body to sleep once all of them have been slower than its speeds for its time.
    struct RestRule {
        float linearSpeed = 0.0f;   // units a second
        float angularSpeed = 0.0f;  // degrees a second
        float seconds = 0.0f;
    };
    // Off (Box2D's own sleeping only) until set; a rule with no time switches it off again.
    void SetRestRule(const RestRule& rule);

    // Delivers the trigger events collected since the last delivery, in the order they happened.
    void DispatchTriggerEvents();
    // Delivers solid contact events (collected only while a contact listener is set).
    void DispatchContactEvents();
    // Triggers, then contacts.
    void DispatchEvents();
    void SetTriggerListener(std::function<void(const TriggerEvent&)> listener);
    void SetContactListener(std::function<void(const ContactEvent&)> listener);
    std::size_t PendingTriggerEventCount() const { return triggerEvents_.size(); }

    // Layer matrix, symmetric. Every pair of layers collides except kLayerTouch, which
    // collides with nothing. Applies to triggers as well as solids.
    void SetLayersCollide(int a, int b, bool collide);
    bool LayersCollide(int a, int b) const;

    // Enabled colliders on `layerMask` whose shape overlaps the circle (touching counts)
    // or contains the point (edge included; chains never contain points), sorted by Id.
    std::vector<Collider*> OverlapCircle(Vec2 centre, float radius, std::uint32_t layerMask) const;
    std::vector<Collider*> OverlapPoint(Vec2 point, std::uint32_t layerMask) const;
    // The same, written into `out` (cleared first) to avoid allocation in hot loops.
    void OverlapCircle(Vec2 centre, float radius, std::uint32_t layerMask, std::vector<Collider*>& out) const;
    void OverlapPoint(Vec2 point, std::uint32_t layerMask, std::vector<Collider*>& out) const;

private:
    friend class Body;
    friend class Collider;
    class Callbacks;

    std::uint64_t NextColliderId() { return nextColliderId_++; }
    bool Delivering() const { return deliveryDepth_ > 0; }
    void ForgetEventsOf(const Collider* collider);
    void FinishDelivery();
    void RefilterLayer(int layer);

    std::unique_ptr<b2World> world_;
    std::unique_ptr<Callbacks> callbacks_;
    std::vector<std::unique_ptr<Body>> bodies_;
    std::vector<Body*> doomedBodies_;
    std::vector<Collider*> doomedColliders_;
    std::vector<TriggerEvent> triggerEvents_;
    std::vector<ContactEvent> contactEvents_;
    // Emptied buffers of the last delivery, reused by the next (see EventBatch in physics.cpp).
    std::vector<TriggerEvent> spareTriggerEvents_;
    std::vector<ContactEvent> spareContactEvents_;
    std::function<void(const TriggerEvent&)> triggerListener_;
    std::function<void(const ContactEvent&)> contactListener_;
    std::uint32_t layerMatrix_[kLayerCount];
    std::uint64_t nextColliderId_ = 1;
    int deliveryDepth_ = 0;
    bool tearingDown_ = false;
    RestRule restRule_;
    float stillSeconds_ = 0.0f;  // how long every awake body has kept within the rest rule

    void ApplyRestRule(float dt);
};

}  // namespace berrova::engine
