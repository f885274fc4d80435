/*
 * Builds the road vehicles from extruded side outlines, boxes and cylinders. A look gives the
 * name, kind and colours, and layoutOf turns the kind into dimensions that the body, the wheels
 * and the final measurements share. buildVehicle makes a root with one body object and a separate
 * object per wheel, so wheels can turn on their own. Body models are keyed by the look's name and
 * wheel models by their radius. The body must be attached before the size is taken, because the
 * collider size is read from its mesh.
 */
#include "content/models/Traffic.h"

#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"

namespace content {

using engine::Color;
using engine::Object;
using engine::Vec2;
using engine::Vec3;
namespace meshes = engine::meshes;

// The name is also the body's model key in buildVehicle, so looks that differ in kind or colour
// need different names.
VehicleLook redCarLook() { return {.name = "RedCar", .kind = VehicleKind::Car, .body = colors::red}; }
VehicleLook blueCarLook() {
  return {.name = "BlueHatchback", .kind = VehicleKind::Hatchback, .body = colors::blue};
}
// On a taxi the trim paints the strip along the doors; carBody doesn't use it for the other kinds.
VehicleLook yellowTaxiLook() {
  return {.name = "Taxi", .kind = VehicleKind::Taxi, .body = colors::yellow, .trim = colors::tyre};
}
VehicleLook vanLook() {
  return {.name = "Van", .kind = VehicleKind::Van, .body = colors::white, .trim = colors::orange};
}
// For a truck the body colour paints the cab and the trim paints the cargo box.
VehicleLook truckLook() {
  return {.name = "Truck", .kind = VehicleKind::Truck, .body = colors::blue, .trim = colors::white};
}
VehicleLook busLook() {
  return {.name = "Bus", .kind = VehicleKind::Bus, .body = colors::red, .trim = colors::cream};
}

std::vector<VehicleLook> trafficLooks() {
  return {redCarLook(), blueCarLook(), yellowTaxiLook(), vanLook(), truckLook(), busLook()};
}

// buildVehicle copies this answer into the model's `heavy` flag.
bool isHeavy(VehicleKind kind) { return kind == VehicleKind::Truck || kind == VehicleKind::Bus; }

namespace {

// The vehicle's side outline (z forward, y up; metres) pushed out sideways to `width`.
void side(ModelBuilder& b, const std::vector<Vec2>& zy, float width, Color paint) {
  // The outline is drawn in x and y, and the -90 degree turn about y swings its x to +z. This is
  // why the first number of each point is z, and the extruded depth runs across the vehicle.
  b.add(meshes::extrude(zy, width), place(Vec3(0), Vec3(0, -90, 0)), paint);
}

// Windows are dark and unlit: they read as glass from every side, in sun or shade.
std::shared_ptr<engine::Material> glass(ModelBuilder& b) { return b.palette().glow(colors::vehicleGlass); }

// Same shape as above, but with a ready material, which the glowing glass needs.
void side(ModelBuilder& b, const std::vector<Vec2>& zy, float width,
          const std::shared_ptr<engine::Material>& material) {
  b.add(meshes::extrude(zy, width), place(Vec3(0), Vec3(0, -90, 0)), material);
}

// A window pane standing just proud of a side (x = ±halfWidth) between z0..z1, y0..y1.
void sideWindows(ModelBuilder& b, float halfWidth, float z0, float z1, float y0, float y1) {
  // Each pane is 1 cm thick and centred 4 mm outside the wall, so 9 mm shows and the surfaces
  // never coincide.
  for (float s : {-1.0f, 1.0f})
    b.box(Vec3(s * (halfWidth + 0.004f), (y0 + y1) * 0.5f, (z0 + z1) * 0.5f), Vec3(0.01f, y1 - y0, z1 - z0),
          glass(b));
}

// Lamps front and back, bumpers and a dark underside: the same on every vehicle.
void lampsAndBumpers(ModelBuilder& b, float halfWidth, float front, float back, float lampY, float bumperY) {
  Palette& p = b.palette();
  // `back` is a negative z, so pieces at the rear subtract their offset to stand out while those
  // at the front add it.
  for (float s : {-1.0f, 1.0f}) {
    b.box(Vec3(s * (halfWidth - 0.22f), lampY, front + 0.01f), Vec3(0.3f, 0.14f, 0.04f),
          p.glow(colors::headLamp));
    b.box(Vec3(s * (halfWidth - 0.2f), lampY, back - 0.01f), Vec3(0.26f, 0.16f, 0.04f),
          p.glow(colors::brakeLamp));
    // The indicator overlaps the headlamp's outer edge by 1 cm. It sits 2 mm further forward so
    // that it wins there without flicker.
    b.box(Vec3(s * (halfWidth - 0.04f), lampY, front + 0.012f), Vec3(0.08f, 0.08f, 0.04f),
          p.glow(colors::indicatorLamp));
  }
  // Bumpers stick out 2 cm past each side and 10 cm past the end, which makes them count in the
  // measured collider size.
  b.box(Vec3(0, bumperY, front + 0.04f), Vec3(halfWidth * 2.0f + 0.04f, 0.16f, 0.12f), colors::plastic);
  b.box(Vec3(0, bumperY, back - 0.04f), Vec3(halfWidth * 2.0f + 0.04f, 0.16f, 0.12f), colors::plastic);
}

struct Layout {
  // Width, height and length in metres, before bumpers and other pieces that stand out.
  Vec3 size;
  // The radius is also the height of the axles, since the tyres rest on y = 0.
  float wheelRadius, wheelWidth, track;  // track: wheel centres' distance from the middle, x
  std::vector<float> axles;              // z of each axle, front first
};

// The default serves both the plain car and the taxi. Axles must be listed front to back:
// truckBody puts its mudguards at the first, and buildVehicle names the wheels by position.
Layout layoutOf(VehicleKind kind) {
  switch (kind) {
    case VehicleKind::Hatchback: return {{1.72f, 1.5f, 3.8f}, 0.31f, 0.2f, 0.76f, {1.25f, -1.2f}};
    case VehicleKind::Van: return {{1.95f, 2.35f, 5.0f}, 0.36f, 0.24f, 0.86f, {1.7f, -1.65f}};
    case VehicleKind::Truck: return {{2.5f, 3.5f, 8.6f}, 0.5f, 0.32f, 1.06f, {3.1f, -2.2f, -3.35f}};
    case VehicleKind::Bus: return {{2.55f, 3.2f, 11.0f}, 0.5f, 0.32f, 1.08f, {3.7f, -3.0f}};
    default: return {{1.8f, 1.48f, 4.3f}, 0.33f, 0.22f, 0.8f, {1.38f, -1.35f}};
  }
}

// Shared by the car, the hatchback and the taxi. A hatchback differs in where its roof and rear
// end; a taxi adds a sign and strips.
void carBody(ModelBuilder& b, const VehicleLook& look, const Layout& l) {
  const bool hatch = look.kind == VehicleKind::Hatchback;
  const float hl = l.size.z * 0.5f, hw = l.size.x * 0.5f;
  const float back = -hl, front = hl;
  // Lower body: bonnet sloping down to the nose, boot at the back.
  side(b,
       {{back, 0.28f},
        {front, 0.28f},
        {front + 0.03f, 0.62f},
        {front - 0.15f, 0.86f},
        {front - 1.2f, 0.95f},
        {back + (hatch ? 0.1f : 0.3f), 0.98f},
        {back, 0.9f}},
       l.size.x, look.body);
  // The glasshouse, a little narrower, then the roof on top.
  const float roofFront = hatch ? 0.25f : 0.35f, roofBack = hatch ? -1.75f : -1.1f;
  // The windscreen starts at the same z as the bonnet's rear corner in the outline above, so
  // change the two together. At the back, the hatchback's glass rises almost upright from -1.78 to
  // -1.75, while the car's slopes from -1.6 to -1.1 and leaves a boot.
  const float windscreen = front - 1.2f, rear = hatch ? back + 0.12f : back + 0.55f;
  // Leaves room for the 6 cm roof slab: 1.48 m of height puts the glass top at 1.42 m.
  const float top = l.size.y - 0.06f;
  side(b, {{rear, 0.96f}, {windscreen, 0.95f}, {roofFront, top}, {roofBack, top}}, l.size.x - 0.16f,
       glass(b));
  // The roof overhangs the glass by 2 cm at the sides and 4 cm at each end, hiding its top edge.
  b.box(Vec3(0, top + 0.03f, (roofFront + roofBack) * 0.5f),
        Vec3(l.size.x - 0.12f, 0.06f, roofFront - roofBack + 0.08f), look.body);
  // Pillars between the doors' windows.
  for (float s : {-1.0f, 1.0f})
    b.box(Vec3(s * (hw - 0.085f), (0.97f + top) * 0.5f, (roofFront + roofBack) * 0.5f - 0.1f),
          Vec3(0.02f, top - 0.97f, 0.09f), look.body);
  // Door lines and handles.
  for (float s : {-1.0f, 1.0f}) {
    // One door line with a handle on either side of it, so each flank reads as two doors.
    b.box(Vec3(s * (hw + 0.003f), 0.62f, -0.15f), Vec3(0.01f, 0.6f, 0.02f), colors::plastic);
    b.box(Vec3(s * (hw + 0.005f), 0.8f, 0.45f), Vec3(0.012f, 0.03f, 0.14f), colors::chrome);
    b.box(Vec3(s * (hw + 0.005f), 0.8f, -0.55f), Vec3(0.012f, 0.03f, 0.14f), colors::chrome);
  }
  // Grille and number plates.
  b.box(Vec3(0, 0.56f, front + 0.02f), Vec3(0.7f, 0.14f, 0.04f), colors::plastic);
  // The front plate lies on the bumper's outer face, 10 cm ahead of the nose; the rear one sits on
  // the body above the bumper.
  b.box(Vec3(0, 0.36f, front + 0.11f), Vec3(0.5f, 0.12f, 0.02f), colors::white);
  b.box(Vec3(0, 0.62f, back - 0.02f), Vec3(0.5f, 0.12f, 0.02f), colors::white);
  lampsAndBumpers(b, hw, front, back, 0.72f, 0.34f);
  if (look.kind == VehicleKind::Taxi) {
    // The sign's underside is at top + 0.06, exactly on the roof slab.
    b.box(Vec3(0, top + 0.14f, -0.3f), Vec3(0.5f, 0.16f, 0.22f), b.palette().glow(colors::cream));
    for (float s : {-1.0f, 1.0f}) b.box(Vec3(s * (hw + 0.004f), 0.5f, 0), Vec3(0.01f, 0.1f, 3.0f), look.trim);
  }
}

void vanBody(ModelBuilder& b, const VehicleLook& look, const Layout& l) {
  // `top` is the full height here, because the outline includes the roof and no slab is added.
  const float hl = l.size.z * 0.5f, hw = l.size.x * 0.5f, top = l.size.y;
  side(b,
       {{-hl, 0.3f},
        {hl, 0.3f},
        {hl + 0.03f, 0.75f},
        {hl - 0.3f, 1.15f},
        {hl - 1.0f, top - 0.1f},
        {hl - 1.2f, top},
        {-hl, top}},
       l.size.x, look.body);
  // Windscreen, cab side windows and a stripe along the side.
  b.add(meshes::box(Vec3(l.size.x - 0.2f, 1.0f, 0.02f)),
        span(Vec3(0, 1.22f, hl - 0.31f), Vec3(0, top - 0.16f, hl - 0.96f)), glass(b));
  sideWindows(b, hw, hl - 1.6f, hl - 0.75f, 1.25f, top - 0.3f);
  for (float s : {-1.0f, 1.0f}) {
    // The stripe is shorter than the body and shifted back, running from z = -2.35 to 0.95 on the
    // 5 m van, so it stays off the sloping nose.
    b.box(Vec3(s * (hw + 0.004f), 1.05f, -0.7f), Vec3(0.01f, 0.22f, l.size.z - 1.7f), look.trim);
    b.box(Vec3(s * (hw + 0.003f), 1.2f, hl - 1.7f), Vec3(0.01f, 1.5f, 0.02f),
          colors::plastic);  // sliding door's edge
  }
  b.box(Vec3(0, 0.55f, hl + 0.02f), Vec3(0.8f, 0.18f, 0.04f), colors::plastic);
  b.box(Vec3(0, 1.2f, -hl - 0.004f), Vec3(0.02f, 1.6f, 0.01f), colors::plastic);  // rear doors
  lampsAndBumpers(b, hw, hl, -hl, 0.8f, 0.36f);
}

void truckBody(ModelBuilder& b, const VehicleLook& look, const Layout& l) {
  const float hl = l.size.z * 0.5f, hw = l.size.x * 0.5f, top = l.size.y;
  // The cab takes the first 2.2 m, from z = 4.3 back to 2.1. The cargo box starts 15 cm behind it,
  // and the gap makes the two read as separate.
  const float cabBack = hl - 2.2f;
  // Cab: upright with a slight slope at the windscreen.
  side(b, {{cabBack, 0.55f}, {hl, 0.55f}, {hl, 1.7f}, {hl - 0.25f, 2.9f}, {cabBack, 2.95f}}, l.size.x - 0.1f,
       look.body);
  b.add(meshes::box(Vec3(l.size.x - 0.3f, 1.0f, 0.02f)),
        span(Vec3(0, 1.85f, hl + 0.005f), Vec3(0, 2.78f, hl - 0.2f)), glass(b));
  // The cab is 10 cm narrower than the cargo box, so its sides lie 5 cm further in than hw.
  sideWindows(b, hw - 0.05f, hl - 1.1f, hl - 0.35f, 1.8f, 2.65f);
  b.box(Vec3(0, 1.2f, hl + 0.02f), Vec3(1.4f, 0.5f, 0.04f), colors::chrome);  // grille
  // Cargo box with a stripe of the cab's colour.
  const float boxFront = cabBack - 0.15f, boxBack = -hl;
  // Fills the space from 0.8 m up to the full height, which makes the cargo box, not the cab, the
  // tallest part.
  b.box(Vec3(0, (0.8f + top) * 0.5f, (boxFront + boxBack) * 0.5f),
        Vec3(l.size.x, top - 0.8f, boxFront - boxBack), look.trim);
  for (float s : {-1.0f, 1.0f})
    b.box(Vec3(s * (hw + 0.004f), 1.35f, (boxFront + boxBack) * 0.5f),
          Vec3(0.01f, 0.35f, boxFront - boxBack - 0.4f), look.body);
  b.box(Vec3(0, 1.9f, boxBack - 0.005f), Vec3(0.03f, 2.4f, 0.01f), colors::darkMetal);
  // Chassis rails under everything and the fuel tank.
  b.box(Vec3(0, 0.65f, 0), Vec3(1.2f, 0.3f, l.size.z - 0.2f), colors::darkMetal);
  // A cylinder stands along y, so the 90 degree turn about x lays the tank along the truck. It is
  // on the +x side only and ends well behind the front wheel.
  b.add(meshes::cylinder(0.28f, 1.0f, 10), place(Vec3(hw - 0.45f, 0.75f, cabBack - 0.8f), Vec3(90, 0, 0)),
        colors::chrome);
  // Mudguards over the cab's wheels.
  for (float s : {-1.0f, 1.0f})
    b.box(Vec3(s * (hw - 0.16f), 1.08f, l.axles[0]), Vec3(0.36f, 0.06f, 1.2f), colors::plastic);
  lampsAndBumpers(b, hw, hl, -hl, 0.9f, 0.5f);
}

void busBody(ModelBuilder& b, const VehicleLook& look, const Layout& l) {
  const float hl = l.size.z * 0.5f, hw = l.size.x * 0.5f, top = l.size.y;
  side(b,
       {{-hl, 0.4f}, {hl, 0.4f}, {hl + 0.02f, 2.6f}, {hl - 0.2f, top}, {-hl + 0.1f, top}, {-hl, top - 0.15f}},
       l.size.x, look.body);
  // Roof in the trim colour and a long window band.
  b.box(Vec3(0, top + 0.03f, 0), Vec3(l.size.x - 0.3f, 0.08f, l.size.z - 0.6f), look.trim);
  // The pillars below are cut to this band: 1.2 m high around 2.05 m covers exactly 1.45 to 2.65
  // m. Move them together.
  sideWindows(b, hw, -hl + 0.5f, hl - 0.6f, 1.45f, 2.65f);
  for (float s : {-1.0f, 1.0f}) {
    // The layers on the side stand out in steps so that none flicker: glass 9 mm, this stripe 11
    // mm, pillars 16 mm.
    b.box(Vec3(s * (hw + 0.006f), 1.2f, 0), Vec3(0.01f, 0.12f, l.size.z - 0.5f), look.trim);
    for (int i = 0; i < 6; ++i)  // pillars between the panes
      b.box(Vec3(s * (hw + 0.01f), 2.05f, -hl + 1.4f + 1.5f * static_cast<float>(i)),
            Vec3(0.012f, 1.2f, 0.1f), look.body);
  }
  // The door is on the +x side only, the side whose wheels are named R. At 14 mm it covers the
  // window band and the stripe where they cross it.
  b.box(Vec3(hw + 0.008f, 1.4f, hl - 1.0f), Vec3(0.012f, 2.0f, 1.0f), glass(b));  // front door
  b.box(Vec3(0, 1.9f, hl + 0.025f), Vec3(l.size.x - 0.25f, 1.3f, 0.02f), glass(b));
  b.box(Vec3(0, 2.82f, hl + 0.025f), Vec3(1.6f, 0.26f, 0.02f),
        b.palette().glow(colors::windowLit));  // route sign
  b.box(Vec3(0, 2.2f, -hl - 0.01f), Vec3(l.size.x - 0.6f, 0.7f, 0.02f), glass(b));
  lampsAndBumpers(b, hw, hl, -hl, 0.85f, 0.5f);
}

void wheelModel(ModelBuilder& b, const Layout& l) {
  // Cylinders stand along y; a quarter turn about z lays them along x, the axle's direction.
  const Vec3 axle(0, 0, 90);
  b.add(meshes::cylinder(l.wheelRadius, l.wheelWidth, 14), place(Vec3(0), axle), colors::tyre);
  // The rim is 2 cm wider than the tyre, so it shows 1 cm on both faces. The spoke is wider by
  // another centimetre, and shorter than the rim's diameter (1.05 against 1.16 radii), so it stays
  // inside the rim.
  b.add(meshes::cylinder(l.wheelRadius * 0.58f, l.wheelWidth + 0.02f, 10), place(Vec3(0), axle), colors::rim);
  // A spoke across the hub shows the wheel turning.
  b.box(Vec3(0), Vec3(l.wheelWidth + 0.03f, l.wheelRadius * 1.05f, 0.07f), colors::darkMetal);
}

}  // namespace

VehicleModel buildVehicle(engine::World& world, ArtKit& kit, const VehicleLook& look,
                          engine::Transform* parent) {
  // The model builders below capture this layout by reference, so they are only good during this
  // call.
  const Layout l = layoutOf(look.kind);
  VehicleModel m;
  m.root = &world.createObject(look.name, parent);
  m.body = &world.createObject("Body", &m.root->transform());
  attachModel(*m.body, kit.model("Vehicle/" + look.name, [&](ModelBuilder& b) {
    switch (look.kind) {
      case VehicleKind::Van: vanBody(b, look, l); break;
      case VehicleKind::Truck: truckBody(b, look, l); break;
      case VehicleKind::Bus: busBody(b, look, l); break;
      // Car, hatchback and taxi share one builder, which tells them apart by the look's kind.
      default: carBody(b, look, l); break;
    }
    // Dark underside between the wheels, so no sky shows under the body.
    b.box(Vec3(0, l.wheelRadius * 0.9f, 0), Vec3(l.size.x - 0.3f, 0.3f, l.size.z - 0.3f), colors::plastic);
  }));
  // The key holds the radius alone, so layouts with equal radii must have equal wheel widths.
  // Truck and bus both use 0.5 by 0.32 m and share one wheel.
  const auto& wheel = kit.model("Vehicle/Wheel" + std::to_string(static_cast<int>(l.wheelRadius * 100.0f)),
                                [&](ModelBuilder& b) { wheelModel(b, l); });
  const char* rows[] = {"F", "R", "R2"};
  for (std::size_t a = 0; a < l.axles.size(); ++a) {
    for (int side = 0; side < 2; ++side) {
      // Gives WheelFL, WheelFR, WheelRL and WheelRR, then WheelR2L and WheelR2R on the truck's
      // third axle. Any axle after that would get the R2 names again.
      const std::string name =
          std::string("Wheel") + (a == 0 ? "F" : rows[std::min<std::size_t>(a, 2)]) + (side == 0 ? "L" : "R");
      Object& w = world.createObject(name, &m.root->transform());
      // Lifting the centre by the radius rests the tyre on the root's ground plane.
      w.transform().setLocalPosition(Vec3((side == 0 ? -1.0f : 1.0f) * l.track, l.wheelRadius, l.axles[a]));
      attachModel(w, wheel);
      // Wheels are stored front to back, left before right on each axle.
      m.wheels.push_back(&w);
    }
  }
  // The collider box: the body as built, wheels included, from the ground up.
  engine::Bounds all = m.body->getComponent<engine::MeshRenderer>()->mesh->bounds();
  // The body mesh stops above the ground: a car's underside is at 0.33 x 0.9 - 0.15 = 0.147 m.
  // These two points at y = 0 stretch the box down to the road and out to the tyres' outer faces.
  all.encapsulate(Vec3(l.track + l.wheelWidth * 0.5f, 0.0f, l.axles.front()));
  all.encapsulate(Vec3(-l.track - l.wheelWidth * 0.5f, 0.0f, l.axles.back()));
  // Measured, so it can exceed the layout: a taxi is 1.64 m high with its sign, against 1.48 m in
  // the table. The body has no offset from the root, so the centre holds for the root too.
  m.size = all.size();
  m.centre = all.center;
  m.wheelRadius = l.wheelRadius;
  m.heavy = isHeavy(look.kind);
  return m;
}

}  // namespace content
