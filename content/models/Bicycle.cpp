/*
 * Builds a bicycle with its rider as a tree of objects, for one of three looks. buildBicycle()
 * first has geometryOf() and barsOf() turn the look into key points, then hands those to the model
 * functions for wheel, frame, steering and rider, so parts made separately still meet. Each mesh
 * comes from the ArtKit by name and is built only if that name is new; objects, lights and cameras
 * are made afresh on every call. The key points lie in the back anchor's space, and whatever hangs
 * from the steering object has the head tube's top subtracted first. The returned BicycleModel
 * holds the pointers and the box the ride needs.
 */
#include "content/models/Bicycle.h"

#include <algorithm>
#include <cmath>

#include "content/models/WeatherEffects.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/ParticleEmitter.h"

namespace content {

using engine::Color;
using engine::Object;
using engine::Vec3;
namespace meshes = engine::meshes;

// The name set here becomes the root object's name and the first half of the look's model keys, so
// two looks must not share both name and style. Designated initialisers have to keep the order in
// which BicycleLook declares its fields.
BicycleLook roadBikeLook() {
  return {.name = "RoadBike",
          .style = BicycleStyle::Road,
          .frame = colors::red,
          .accent = colors::white,
          .jersey = colors::yellow,
          .trousers = colors::navy,
          .helmet = colors::white,
          .wheelRadius = 0.34f,
          .wheelbase = 1.0f};
}

// Has the largest wheels and the longest wheelbase of the three; the fat tyres, thick tubes and
// wide bar come from the style, in geometryOf() and barsOf().
BicycleLook mountainBikeLook() {
  return {.name = "MountainBike",
          .style = BicycleStyle::Mountain,
          .frame = colors::lime,
          .accent = colors::plastic,
          .jersey = colors::orange,
          .trousers = colors::plastic,
          .helmet = colors::blue,
          .wheelRadius = 0.36f,
          .wheelbase = 1.08f};
}

// Only the City style brings the basket, rack, mudguards, chain guard and step-through frame; the
// colours and the two lengths here can change without touching them.
BicycleLook cityBikeLook() {
  return {.name = "CityBike",
          .style = BicycleStyle::City,
          .frame = colors::teal,
          .accent = colors::cream,
          .jersey = colors::pink,
          .trousers = colors::denim,
          .helmet = colors::purple,
          .wheelRadius = 0.33f,
          .wheelbase = 1.06f};
}

// Makes new copies on each call, so a caller may alter its list without changing the looks anyone
// else gets.
std::vector<BicycleLook> bicycleLooks() { return {roadBikeLook(), mountainBikeLook(), cityBikeLook()}; }

namespace {

// Second half of the per-look model keys. Two styles returning the same text would share meshes
// whenever their look names matched too, so a new style needs its own case here.
const char* styleName(BicycleStyle s) {
  switch (s) {
    case BicycleStyle::Mountain: return "Mountain";
    case BicycleStyle::City: return "City";
    default: return "Road";
  }
}

// The bicycle's key points, in the back anchor's space (metres, ground at y = 0).
struct Geometry {
  // Metres. Every point below has x = 0, in the bicycle's middle plane; the model functions add
  // the sideways offsets. tyreWidth is a full width, while tube is passed on as a rod's radius.
  float radius, wheelbase;
  Vec3 rearAxle, frontAxle, bottomBracket, seatCluster, headBottom, headTop, saddle;
  float tyreWidth, tube;
  Vec3 hip, shoulder;
};

// Works from the ground up: axles from the wheel size, then bottom bracket, seat cluster, saddle,
// hip and shoulder, each offset from the one before. Moving an early point therefore carries the
// later ones along, the rider included. On the road bike the seat cluster is at 0.799 m, the
// saddle at 0.939, the hip at 1.019 and the shoulder at 1.439.
Geometry geometryOf(const BicycleLook& look) {
  Geometry g{};
  g.radius = look.wheelRadius;
  g.wheelbase = look.wheelbase;
  const float R = g.radius, W = g.wheelbase;
  // The axles sit one wheel radius above the ground, so the tyres just touch y = 0, and half a
  // wheelbase either side of the root, which keeps the root midway between the wheels.
  g.rearAxle = {0, R, -W * 0.5f};
  g.frontAxle = {0, R, W * 0.5f};
  // Always 0.41 m ahead of the rear axle, so a longer wheelbase stretches the front of the bicycle
  // and leaves the chain's length alone. The height follows the wheel: 0.34 * 0.82 = 0.279 m on
  // the road bike, which leaves a pedal 0.109 m above the ground at the bottom of its 0.17 m
  // crank.
  g.bottomBracket = {0, R * 0.82f, -W * 0.5f + 0.41f};
  // Must run before the saddle is placed, as saddle, hip and shoulder all start from the seat
  // cluster chosen here. A style without its own case gets the road bike's figures.
  switch (look.style) {
    case BicycleStyle::Mountain:
      g.seatCluster = g.bottomBracket + Vec3(0, 0.44f, -0.14f);
      g.tyreWidth = 0.06f;
      g.tube = 0.032f;
      break;
    case BicycleStyle::City:
      g.seatCluster = g.bottomBracket + Vec3(0, 0.48f, -0.17f);
      g.tyreWidth = 0.045f;
      g.tube = 0.026f;
      break;
    default:
      g.seatCluster = g.bottomBracket + Vec3(0, 0.52f, -0.16f);
      g.tyreWidth = 0.03f;
      g.tube = 0.022f;
      break;
  }
  g.headBottom = {0, R + 0.33f, W * 0.5f - 0.11f};
  g.headTop = g.headBottom + Vec3(0, 0.16f, -0.05f);
  g.saddle = g.seatCluster + Vec3(0, 0.14f, -0.04f);
  g.hip = g.saddle + Vec3(0, 0.08f, -0.02f);
  // The lean of the back: the further the shoulder lies ahead of the hip, the lower the rider.
  // Road leans 0.38 m forward for 0.42 m of height, City only 0.10 m for 0.56 m.
  switch (look.style) {
    case BicycleStyle::Mountain: g.shoulder = g.hip + Vec3(0, 0.50f, 0.30f); break;
    case BicycleStyle::City: g.shoulder = g.hip + Vec3(0, 0.56f, 0.10f); break;
    default: g.shoulder = g.hip + Vec3(0, 0.42f, 0.38f); break;
  }
  return g;
}

// The handlebar's grips, in the steering object's space (origin at the head tube's top).
struct Bars {
  Vec3 centre;
  // Measured from the middle to one end. It draws the bar itself on the road bike only; for the
  // other styles it counts just towards the width of the box in BicycleModel.
  float halfWidth;
  Vec3 leftGrip, rightGrip;
};

// The grips serve three users that must agree: the bar's mesh, the indicators at its ends and the
// rider's hands. The city grips have a negative z, which sweeps them back towards the rider.
Bars barsOf(BicycleStyle style) {
  switch (style) {
    case BicycleStyle::Mountain:
      return {{0, 0.09f, 0.06f}, 0.34f, {-0.30f, 0.10f, 0.06f}, {0.30f, 0.10f, 0.06f}};
    case BicycleStyle::City:
      return {{0, 0.16f, 0.06f}, 0.28f, {-0.27f, 0.17f, -0.12f}, {0.27f, 0.17f, -0.12f}};
    default: return {{0, 0.05f, 0.09f}, 0.21f, {-0.21f, -0.06f, 0.14f}, {0.21f, -0.06f, 0.14f}};
  }
}

// The position is in the parent's space, so a part given no position shares its parent's origin.
// That is why points from geometryOf() can be used unchanged under both the back anchor and the
// handlebar view.
Object& child(engine::World& world, const char* name, Object& parent, Vec3 position = Vec3(0.0f)) {
  Object& o = world.createObject(name, &parent.transform());
  o.transform().setLocalPosition(position);
  return o;
}

// One mesh serves both wheels. It is centred on its own origin, so turning the object about x
// spins it on the axle without shifting it.
void wheelModel(ModelBuilder& b, const Geometry& g, const BicycleLook& look) {
  const float R = g.radius, w = g.tyreWidth;
  const Vec3 sideways(0, 0, 90);  // the primitives' y axis becomes the axle (x)
  // The outer radius is exactly the look's wheelRadius, the same length that sets the axle's
  // height. The rim below starts where the tyre ends: at 0.307 m on the road bike.
  b.add(meshes::ring(R - w * 1.1f, R, w, 20), place(Vec3(0), sideways), colors::tyre);
  b.add(meshes::ring(R - w * 1.1f - 0.035f, R - w * 1.1f, 0.018f, 20), place(Vec3(0), sideways), colors::rim);
  b.add(meshes::cylinder(0.03f, 0.09f, 8), place(Vec3(0), sideways), colors::darkMetal);
  // Ends the spokes inside the 0.035 m deep rim, 0.02 m in from its outer edge, so that no gap
  // shows where they meet.
  const float spokeR = R - w * 1.1f - 0.02f;
  // Each bar runs right through the hub from rim to rim, so four of them 45 degrees apart look
  // like eight spokes and half a turn is enough.
  for (int i = 0; i < 4; ++i) {
    const float a = static_cast<float>(i) * glm::pi<float>() / 4.0f;
    const Vec3 d(0, std::cos(a) * spokeR, std::sin(a) * spokeR);
    b.bar(-d, d, 0.008f, colors::rim);
  }
  // Two painted blocks on the rim show the wheel turning even at a glance.
  b.box(Vec3(0, spokeR + 0.005f, 0), Vec3(0.022f, 0.03f, 0.06f), look.accent);
  // Sits opposite the first block, so the wheel looks the same after every half turn.
  b.box(Vec3(0, -spokeR - 0.005f, 0), Vec3(0.022f, 0.03f, 0.06f), look.accent);
}

// Everything fixed to the back anchor in one mesh, drawn in that space. What moves or lights up by
// itself (crank, wheels, steering, lamp lenses, siren) is left out, because it needs an object of
// its own.
void frameModel(ModelBuilder& b, const Geometry& g, const BicycleLook& look) {
  const float t = g.tube;
  const Color paint = look.frame;
  const Vec3 bb = g.bottomBracket;
  switch (look.style) {
    case BicycleStyle::City: {
      // A step-through frame: a low curved top tube, easy to get on in a skirt.
      const Vec3 bend = bb + Vec3(0, 0.12f, 0.22f);
      // Both tubes stop short of the seat cluster, so the space over the bottom bracket stays
      // open. The upper one meets the head tube 0.10 m above its foot, within the tube's 0.16 m.
      b.rod(bb, bend, t, paint).rod(bend, g.headBottom + Vec3(0, 0.02f, 0), t, paint);
      b.rod(bb + Vec3(0, 0.02f, -0.02f), g.headBottom + Vec3(0, 0.10f, 0.0f), t * 0.9f, paint);
      break;
    }
    case BicycleStyle::Mountain: {
      b.rod(bb, g.headBottom, t * 1.2f, paint);  // fat down tube
      b.rod(g.seatCluster + Vec3(0, -0.04f, 0.01f), g.headTop + Vec3(0, -0.03f, 0), t, paint);
      break;
    }
    default:
      b.rod(bb, g.headBottom, t, paint);
      b.rod(g.seatCluster, g.headTop + Vec3(0, -0.02f, 0), t, paint);
      break;
  }
  b.rod(bb, g.seatCluster, t, paint);               // seat tube
  b.rod(g.headBottom, g.headTop, t * 1.3f, paint);  // head tube
  // One pair of stays for each side. They start close together at the frame and spread to 0.05 m
  // either side of the middle at the axle, so the wheel turns between them.
  for (float x : {-0.05f, 0.05f}) {
    b.rod(bb + Vec3(x * 0.6f, 0, 0), g.rearAxle + Vec3(x, 0, 0), t * 0.7f, paint);  // chain stays
    b.rod(g.seatCluster + Vec3(x * 0.4f, -0.02f, 0), g.rearAxle + Vec3(x, 0, 0), t * 0.7f,
          paint);  // seat stays
  }
  // Seat post and saddle.
  b.rod(g.seatCluster, g.saddle, 0.014f, colors::chrome);
  const bool wide = look.style == BicycleStyle::City;
  b.box(g.saddle + Vec3(0, 0.02f, 0.02f), Vec3(wide ? 0.2f : 0.13f, 0.05f, 0.26f), colors::saddle);
  b.box(g.saddle + Vec3(0, 0.047f, 0.02f), Vec3(0.03f, 0.006f, 0.24f), look.accent);
  // Chain and rear sprocket on the right side.
  const float cx = 0.065f;
  // Shares its x of 0.065 with the chainring in the crank's mesh, so the chain runs straight;
  // change one and the other has to follow.
  b.add(meshes::cylinder(0.06f, 0.012f, 12), place(g.rearAxle + Vec3(cx, 0, 0), Vec3(0, 0, 90)),
        colors::darkMetal);
  // The two runs of chain start at the chainring's radius of 0.1 m and end at the sprocket's 0.06
  // m, touching both at top and bottom.
  b.bar(bb + Vec3(cx, 0.1f, 0), g.rearAxle + Vec3(cx, 0.06f, 0), 0.012f, colors::darkMetal);
  b.bar(bb + Vec3(cx, -0.1f, 0), g.rearAxle + Vec3(cx, -0.06f, 0), 0.012f, colors::darkMetal);
  // The little nitrous bottle behind the seat tube, nozzle pointing back.
  const Vec3 bottle = g.seatCluster + Vec3(0, -0.12f, -0.13f);
  b.add(meshes::cylinder(0.04f, 0.2f, 10), place(bottle, Vec3(70, 0, 0)), colors::blue);
  // Rounds off the bottle's front end. Tilted by 70 degrees, half its 0.2 m length reaches 0.1 *
  // cos 70 = 0.034 up and 0.1 * sin 70 = 0.094 forward, which is this offset; a new tilt or length
  // needs it worked out again.
  b.add(meshes::sphere(0.04f, 10, 5), place(bottle + Vec3(0, 0.034f, 0.094f)), colors::blue);
  b.rod(bottle + Vec3(0, -0.03f, -0.09f), bottle + Vec3(0, -0.05f, -0.17f), 0.014f, colors::chrome);
  // Brake-light housing under the saddle, siren mast behind it.
  b.box(g.saddle + Vec3(0, -0.1f, -0.1f), Vec3(0.06f, 0.04f, 0.03f), colors::plastic);
  switch (look.style) {
    case BicycleStyle::City: {
      // Rear rack and mudguards.
      const Vec3 rackBack = g.rearAxle + Vec3(0, g.radius + 0.06f, -0.18f);
      // Only y and z of the two rack points are used below; the rods take their x from the loop.
      // The back point lies 0.06 m above the tyre's top, which leaves room for the mudguard at
      // 0.03 m.
      const Vec3 rackFront = g.seatCluster + Vec3(0, -0.07f, -0.04f);
      for (float x : {-0.07f, 0.07f}) {
        b.rod(Vec3(x, rackBack.y, rackBack.z), Vec3(x, rackFront.y, rackFront.z), 0.01f, colors::chrome, 5);
        b.rod(g.rearAxle + Vec3(x, 0, 0), Vec3(x, rackBack.y, rackBack.z), 0.008f, colors::chrome, 5);
      }
      b.box(Vec3(0, rackBack.y + 0.01f, (rackBack.z + rackFront.z) * 0.5f), Vec3(0.15f, 0.012f, 0.3f),
            colors::chrome);
      const float r = g.radius + 0.03f;
      // Bends the mudguard out of six flat pieces of 25 degrees, from -10 to 140. Since z is minus
      // the cosine, 0 points straight back and 90 straight up, so it runs from just below axle
      // height behind the wheel, over the top and down towards the seat tube. Each piece starts
      // where the last one ended, which leaves no gaps.
      for (int i = 0; i < 6; ++i) {
        const float a0 = glm::radians(-10.0f + 25.0f * static_cast<float>(i));
        const float a1 = glm::radians(-10.0f + 25.0f * static_cast<float>(i + 1));
        const Vec3 p0 = g.rearAxle + Vec3(0, std::sin(a0) * r, -std::cos(a0) * r);
        const Vec3 p1 = g.rearAxle + Vec3(0, std::sin(a1) * r, -std::cos(a1) * r);
        b.add(meshes::box(Vec3(0.07f, 1.0f, 0.008f)), span(p0, p1), look.accent);
      }
      // Chain guard.
      b.box((bb + g.rearAxle) * 0.5f + Vec3(0.08f, 0, 0),
            Vec3(0.01f, 0.14f, glm::length(bb - g.rearAxle) + 0.12f), look.accent);
      break;
    }
    case BicycleStyle::Mountain:
      // Suspension fork crown shows from the side; a rear shock between the tubes.
      b.rod(g.seatCluster + Vec3(0, -0.12f, 0.04f), bb + Vec3(0, 0.25f, 0.28f), 0.025f, colors::plastic);
      break;
    default: break;
  }
}

// The handlebar, fork and dashboard, in the steering object's space.
void steeringModel(ModelBuilder& b, const Geometry& g, const BicycleLook& look, const Bars& bars,
                   const Vec3& frontAxleLocal, const Vec3& headBottomLocal) {
  // Fork.
  const bool mtb = look.style == BicycleStyle::Mountain;
  // The mountain fork is made of two rods a side, a thick dark upper leg and a thinner painted
  // lower one that meet 0.22 m above the axle. The other styles have one plain rod, and its colour
  // tells them apart: frame paint on the city bike, accent on the road bike.
  for (float x : {-0.05f, 0.05f}) {
    if (mtb) {
      const Vec3 lower = frontAxleLocal + Vec3(x, 0.22f, -0.04f);
      b.rod(headBottomLocal + Vec3(x, -0.02f, 0), lower, 0.022f, colors::plastic);
      b.rod(lower, frontAxleLocal + Vec3(x, 0, 0), 0.016f, look.frame);
    } else {
      b.rod(headBottomLocal + Vec3(x * 0.7f, 0, 0), frontAxleLocal + Vec3(x, 0, 0), 0.014f,
            look.style == BicycleStyle::City ? look.frame : look.accent);
    }
  }
  b.box(headBottomLocal, Vec3(0.13f, 0.03f, 0.05f), mtb ? colors::plastic : look.frame);
  // Stem and bar.
  b.rod(Vec3(0), bars.centre, 0.016f, colors::darkMetal);
  // Here the default is the mountain bike's straight bar, whereas geometryOf() and barsOf() fall
  // back to the road bike. A new style needs a case in all three, or it gets a mixture.
  switch (look.style) {
    case BicycleStyle::Road:
      b.rod(bars.centre + Vec3(-bars.halfWidth, 0, 0), bars.centre + Vec3(bars.halfWidth, 0, 0), 0.013f,
            colors::tyre);
      // Draws the drops, mirrored by the sign s: forward and down to the hook, back under the
      // bar's end, then a short straight towards the rider.
      for (float s : {-1.0f, 1.0f}) {
        const Vec3 end = bars.centre + Vec3(s * bars.halfWidth, 0, 0);
        const Vec3 hook = end + Vec3(0, -0.05f, 0.07f);
        b.rod(end, hook, 0.013f, colors::tyre).rod(hook, end + Vec3(0, -0.12f, 0.0f), 0.013f, colors::tyre);
        b.rod(end + Vec3(0, -0.12f, 0.0f), end + Vec3(0, -0.12f, -0.06f), 0.013f, colors::tyre);
      }
      break;
    case BicycleStyle::City:
      for (float s : {-1.0f, 1.0f}) {
        const Vec3 mid = bars.centre + Vec3(s * 0.14f, 0, 0);
        b.rod(bars.centre, mid, 0.012f, colors::chrome);
        // Stops 0.07 m short of the grip point. The grip sleeve drawn below reaches 0.1 m inwards,
        // so the two overlap by 0.03 m and no break shows.
        b.rod(mid, (s < 0 ? bars.leftGrip : bars.rightGrip) + Vec3(-s * 0.07f, 0, 0.0f), 0.012f,
              colors::chrome);
      }
      break;
    default:
      b.rod(bars.leftGrip + Vec3(0.05f, 0, 0), bars.rightGrip + Vec3(-0.05f, 0, 0), 0.014f,
            colors::darkMetal);
      break;
  }
  for (const Vec3& grip : {bars.leftGrip, bars.rightGrip}) {
    // Points from the grip towards the middle, so the sleeve grows inwards and its outer end stays
    // at the grip, where the indicator is mounted.
    const float inward = grip.x < 0 ? 1.0f : -1.0f;
    b.rod(grip, grip + Vec3(inward * 0.1f, 0, 0), 0.018f, colors::plastic);
  }
  // Head-lamp housing in front of the stem.
  b.add(meshes::cylinder(0.045f, 0.06f, 10), place(bars.centre + Vec3(0, -0.04f, 0.07f), Vec3(90, 0, 0)),
        colors::plastic);
  // City bike basket: a wicker box on the bar.
  if (look.style == BicycleStyle::City) {
    // Hung low on the bars so the rider looks over it.
    const Vec3 c = bars.centre + Vec3(0, -0.25f, 0.25f);
    // Width, height and depth. The walls stand on the faces of this box with no lid, so the rim is
    // 0.1 m above c and thus 0.15 m below the middle of the bar.
    const Vec3 s(0.32f, 0.2f, 0.26f);
    const float t = 0.015f;
    b.box(c + Vec3(0, -s.y * 0.5f, 0), Vec3(s.x, t, s.z), colors::wood);
    b.box(c + Vec3(0, 0, s.z * 0.5f), Vec3(s.x, s.y, t), colors::wood);
    b.box(c + Vec3(0, 0, -s.z * 0.5f), Vec3(s.x, s.y, t), colors::wood);
    b.box(c + Vec3(s.x * 0.5f, 0, 0), Vec3(t, s.y, s.z), colors::wood);
    b.box(c + Vec3(-s.x * 0.5f, 0, 0), Vec3(t, s.y, s.z), colors::wood);
    for (float y : {-0.05f, 0.05f})
      b.box(c + Vec3(0, y, s.z * 0.5f + 0.004f), Vec3(s.x, 0.012f, 0.01f), colors::bark);
    // The rim round the open top.
    for (float z : {-0.5f, 0.5f})
      b.box(c + Vec3(0, s.y * 0.5f, s.z * z), Vec3(s.x + 0.02f, 0.02f, 0.025f), colors::bark);
    for (float x : {-0.5f, 0.5f})
      b.box(c + Vec3(s.x * x, s.y * 0.5f, 0), Vec3(0.025f, 0.02f, s.z + 0.02f), colors::bark);
    // A baguette and flowers in the basket.
    b.add(meshes::cylinder(0.03f, 0.34f, 8), place(c + Vec3(0.08f, 0.1f, 0), Vec3(0, 0, 60)), colors::orange);
    b.add(meshes::sphere(0.05f, 8, 4), place(c + Vec3(-0.08f, 0.12f, 0.04f)), colors::pink);
    b.add(meshes::sphere(0.045f, 8, 4), place(c + Vec3(-0.11f, 0.13f, -0.05f)), colors::yellow);
  }
  // Mudguard over the front wheel of a city bike.
  if (look.style == BicycleStyle::City) {
    const float r = g.radius + 0.03f;
    // Built like the rear mudguard, but with z as plus the cosine, so angles count from straight
    // ahead: five pieces of 22 degrees, from 40 in front over the top to 150 behind. Being part of
    // the steering mesh, it turns with the front wheel.
    for (int i = 0; i < 5; ++i) {
      const float a0 = glm::radians(40.0f + 22.0f * static_cast<float>(i));
      const float a1 = glm::radians(40.0f + 22.0f * static_cast<float>(i + 1));
      const Vec3 p0 = frontAxleLocal + Vec3(0, std::sin(a0) * r, std::cos(a0) * r);
      const Vec3 p1 = frontAxleLocal + Vec3(0, std::sin(a1) * r, std::cos(a1) * r);
      b.add(meshes::box(Vec3(0.07f, 1.0f, 0.008f)), span(p0, p1), look.accent);
    }
  }
}

// Two-bone leg: the knee that joins hip and foot, bent forward.
Vec3 knee(const Vec3& hip, const Vec3& foot, float thigh, float shin) {
  // Hip and foot must not be the same point, as a vector of no length has no direction to
  // normalise.
  const Vec3 d = foot - hip;
  // Keeps the triangle solvable. The road bike's right leg needs it: hip to foot is 0.898 m, but
  // thigh and shin together are 0.89, so 0.889 is used. The foot itself is not moved, and the
  // caller simply draws the shin on to it, leaving the leg nearly straight.
  const float len = std::clamp(glm::length(d), 0.05f, thigh + shin - 0.001f);
  const Vec3 dir = glm::normalize(d);
  // The law of cosines gives a, how far along the line from hip to foot the knee lies, and
  // Pythagoras gives h, how far it stands off that line. For the road bike's left leg, 0.575 m
  // long, a is 0.280 and h 0.340, a well-bent knee. The max() keeps a rounding error from reaching
  // the square root as a negative number.
  const float a = (thigh * thigh - shin * shin + len * len) / (2.0f * len);
  const float h = std::sqrt(std::max(thigh * thigh - a * a, 0.0f));
  Vec3 forward = glm::normalize(glm::cross(Vec3(1, 0, 0), dir));  // in the y-z plane, at right angles
  // The cross product may point either way along its line. For a foot below the hip it points
  // backwards, so it is turned round to keep the knee ahead of the leg.
  if (forward.z < 0) forward = -forward;
  return hip + dir * a + forward * h;
}

// Used by riderModel() to place the head and by buildBicycle() for the height of the box, so a
// change of posture reaches both.
Vec3 headCentre(const Geometry& g) { return g.shoulder + Vec3(0, 0.16f, 0.06f); }

// The whole figure is one mesh, posed for straight bars and for the crank as it is first built.
// Grips and pedals are expected in the back anchor's space, because the rider hangs there and not
// on the steering.
void riderModel(ModelBuilder& b, const Geometry& g, const BicycleLook& look, const Vec3& leftGrip,
                const Vec3& rightGrip, const Vec3& leftPedal, const Vec3& rightPedal) {
  const Vec3 hip = g.hip, shoulder = g.shoulder;
  // Torso and hips.
  b.add(meshes::box(Vec3(0.34f, 1.0f, 0.2f)), span(hip, shoulder), look.jersey);
  b.box(hip, Vec3(0.32f, 0.14f, 0.22f), look.trousers);
  // A small backpack in the helmet's colour: it gives the rider a shape seen from behind.
  if (look.style != BicycleStyle::City) {
    const Vec3 along = glm::normalize(shoulder - hip);
    // The order of the operands decides the side: swapped, the pack would sit on the chest. At
    // 0.15 m from the line of the spine, a pack 0.12 m deep sinks 0.01 m into the 0.2 m deep
    // torso, so no gap opens.
    const Vec3 back = glm::normalize(glm::cross(along, Vec3(1, 0, 0)));  // away from the chest
    const Vec3 at = hip + (shoulder - hip) * 0.55f + back * 0.15f;
    b.add(meshes::box(Vec3(0.28f, 1.0f, 0.12f)), span(at - along * 0.15f, at + along * 0.15f), look.helmet);
    b.add(meshes::box(Vec3(0.2f, 1.0f, 0.02f)),
          span(at - along * 0.1f + back * 0.065f, at + along * 0.06f + back * 0.065f), look.jersey);
  }
  // Head and helmet.
  const Vec3 head = headCentre(g);
  b.rod(shoulder, head, 0.045f, colors::skin);
  b.add(meshes::sphere(0.11f, 10, 6), place(head), colors::skin);
  b.add(meshes::sphere(0.125f, 10, 5),
        place(head + Vec3(0, 0.05f, -0.01f), Vec3(0), Vec3(1.0f, 0.72f, 1.15f)), look.helmet);
  b.box(head + Vec3(0, 0.1f, 0.0f), Vec3(0.04f, 0.03f, 0.22f), look.jersey);          // helmet stripe
  b.box(head + Vec3(0, 0.02f, 0.105f), Vec3(0.16f, 0.035f, 0.02f), colors::plastic);  // sunglasses
  // Arms: sleeve to the elbow, forearm, glove.
  for (int side = 0; side < 2; ++side) {
    const float s = side == 0 ? -1.0f : 1.0f;
    const Vec3 from = shoulder + Vec3(s * 0.19f, -0.03f, 0);
    const Vec3 grip = side == 0 ? leftGrip : rightGrip;
    // The arms are not solved like the legs: the elbow is the midpoint, pushed outwards, down and
    // slightly back, so any distance between shoulder and grip works.
    const Vec3 elbow = (from + grip) * 0.5f + Vec3(s * 0.05f, -0.04f, -0.02f);
    b.rod(from, elbow, 0.048f, look.jersey);
    b.rod(elbow, grip, 0.038f, colors::skin);
    b.box(grip, Vec3(0.07f, 0.06f, 0.07f), colors::plastic);
    // Legs.
    const Vec3 legTop = hip + Vec3(s * 0.1f, 0, 0);
    // The pedal point is the middle of the pedal, so the ankle is raised by 0.04 m to let the shoe
    // rest on top of it.
    const Vec3 foot = (side == 0 ? leftPedal : rightPedal) + Vec3(s * 0.01f, 0.04f, 0);
    const Vec3 k = knee(legTop, foot, 0.44f, 0.45f);
    b.rod(legTop, k, 0.068f, look.trousers);
    // Road riders wear shorts: below the knee the leg takes the skin's colour, not that of the
    // trousers.
    const bool shorts = look.style == BicycleStyle::Road;
    b.rod(k, foot, 0.052f, shorts ? colors::skin : look.trousers);
    b.box(foot + Vec3(0, -0.01f, 0.03f), Vec3(0.09f, 0.07f, 0.22f), colors::shoe);
  }
}

}  // namespace

// Parents are made before their children, and the geometry before either. Two things start
// switched off by this function itself, the nitrous flame and the handlebar view.
BicycleModel buildBicycle(engine::World& world, ArtKit& kit, const BicycleLook& look,
                          engine::Transform* parent) {
  const Geometry g = geometryOf(look);
  const Bars bars = barsOf(look.style);
  // Colours and sizes are not part of the key. A second look with the same name and style gets the
  // meshes made for the first, even if its paint or wheels differ.
  const std::string key = look.name + "/" + styleName(look.style);
  BicycleModel m;

  Object& root = world.createObject(look.name, parent);
  m.root = &root;
  // First child: what only the handlebar camera sees (phone with the map, bell, mirror).
  m.handlebarView = &child(world, "HandlebarView", root);
  // Its first two children are the weather's rain and snow for the handlebar view, in that
  // order (the weather finds them by place), both hidden until the weather shows one.
  m.rain = &buildPrecipitation(
      world, Precipitation::Rain, "InnerRain",
      {.centre = Vec3(0, 2.0f, 4.5f), .size = Vec3(6, 4, 7), .density = 0.25f, .seed = 21},
      &m.handlebarView->transform());
  m.snow =
      &buildPrecipitation(world, Precipitation::Snow, "InnerSnow",
                          {.centre = Vec3(0, 2.0f, 4.5f), .size = Vec3(7, 4, 8), .density = 0.3f, .seed = 22},
                          &m.handlebarView->transform());
  m.backAnchor = &child(world, "BackAnchor", root);

  Object& frame = child(world, "Frame", *m.backAnchor);
  // The lambda may hold references to locals, because kit.model() calls it before returning or not
  // at all. From the second bicycle of this look on, the stored mesh is used and it does not run.
  attachModel(frame, kit.model(key + "/Frame", [&](ModelBuilder& b) { frameModel(b, g, look); }));

  // The reference stays good while further models are added below, since a std::map never moves
  // its elements; the front wheel uses it again.
  const auto& wheel = kit.model(key + "/Wheel", [&](ModelBuilder& b) { wheelModel(b, g, look); });
  m.backWheel = &child(world, "BackWheel", *m.backAnchor, g.rearAxle);
  attachModel(*m.backWheel, wheel);

  // Crank: chainring on the right, arms opposite each other, pedals at their ends.
  m.pedal = &child(world, "Padal", *m.backAnchor, g.bottomBracket);
  // Used for the crank's mesh and for the pedal points below it, so the rider's feet stay on the
  // pedals if it changes.
  const float crank = 0.17f;
  attachModel(*m.pedal, kit.model(key + "/Crank", [&](ModelBuilder& b) {
    b.add(meshes::cylinder(0.1f, 0.012f, 16), place(Vec3(0.065f, 0, 0), Vec3(0, 0, 90)), colors::chrome);
    b.box(Vec3(0.072f, 0.05f, 0), Vec3(0.01f, 0.04f, 0.04f), look.frame);
    b.bar(Vec3(0.08f, 0, 0), Vec3(0.08f, -crank, 0), 0.02f, colors::darkMetal);
    b.bar(Vec3(-0.08f, 0, 0), Vec3(-0.08f, crank, 0), 0.02f, colors::darkMetal);
    b.box(Vec3(0.13f, -crank, 0), Vec3(0.09f, 0.02f, 0.07f), colors::plastic);
    b.box(Vec3(-0.13f, crank, 0), Vec3(0.09f, 0.02f, 0.07f), colors::plastic);
  }));
  // The same offsets as the pedal boxes in the crank's mesh, moved into the back anchor's space.
  // They hold for the crank's first position: right pedal down, left pedal up.
  const Vec3 rightPedal = g.bottomBracket + Vec3(0.13f, -crank, 0);
  const Vec3 leftPedal = g.bottomBracket + Vec3(-0.13f, crank, 0);

  // Steering: origin at the head tube's top, turning about its own y.
  m.steering = &child(world, "Steering", *m.backAnchor, g.headTop);
  // A subtraction is enough here because the steering starts unturned. On the road bike the axle
  // comes out 0.49 m below and 0.16 m ahead of the head tube's top.
  const Vec3 frontAxleLocal = g.frontAxle - g.headTop;
  const Vec3 headBottomLocal = g.headBottom - g.headTop;
  attachModel(*m.steering, kit.model(key + "/Steering", [&](ModelBuilder& b) {
    steeringModel(b, g, look, bars, frontAxleLocal, headBottomLocal);
  }));
  // A child of the steering, so it follows the handlebar while still spinning about its own x.
  m.frontWheel = &child(world, "FrontWheel", *m.steering, frontAxleLocal);
  attachModel(*m.frontWheel, wheel);

  Palette& paint = kit.palette;
  // Head lamp: a spot lamp lighting the road ahead; the lens glows while it is on.
  m.headLights = &child(world, "HeadLights", *m.steering, bars.centre + Vec3(0, -0.04f, 0.101f));
  // Positive pitch dips the forward direction, so the beam falls on the road and not on the
  // horizon.
  m.headLights->transform().setLocalEulerAngles(Vec3(6, 0, 0));
  // Models under "Bicycle/" are shared by all looks, so their lambdas take nothing from the look.
  // A part that needs a look's colour or size belongs under the per-look key.
  attachModel(*m.headLights, kit.model("Bicycle/HeadLens", [](ModelBuilder& b) {
    b.add(meshes::cylinder(0.036f, 0.006f, 10), place(Vec3(0), Vec3(90, 0, 0)),
          b.palette().glow(colors::headLamp));
  }));
  {
    auto* lamp = m.headLights->addComponent<engine::Light>(engine::LightType::Spot);
    lamp->color = colors::headLamp;
    lamp->intensity = 2.0f;
    lamp->range = 30.0f;
    lamp->spotAngle = 55.0f;
  }
  // Indicators at the bar ends, amber.
  const auto& amber = kit.model("Bicycle/Indicator", [](ModelBuilder& b) {
    b.add(meshes::box(Vec3(0.04f)), place(Vec3(0)), b.palette().glow(colors::indicatorLamp));
  });
  for (int side = 0; side < 2; ++side) {
    const Vec3 grip = side == 0 ? bars.leftGrip : bars.rightGrip;
    const float s = side == 0 ? -1.0f : 1.0f;
    Object& lamp = child(world, side == 0 ? "LeftIndicator" : "RightIndicator", *m.steering,
                         grip + Vec3(s * 0.035f, 0, 0));
    attachModel(lamp, amber);
    auto* light = lamp.addComponent<engine::Light>(engine::LightType::Point);
    light->color = colors::indicatorLamp;
    light->intensity = 1.5f;
    light->range = 3.0f;
    (side == 0 ? m.leftIndicator : m.rightIndicator) = &lamp;
  }
  // Dashboard on the stem, tilted towards the rider: two gauges and the speed read-out.
  Object& dash = child(world, "Dashboard", *m.steering, bars.centre + Vec3(0, 0.07f, -0.02f));
  // Turns the face, which is on the -z side, upwards to the rider. On that side a smaller z is
  // nearer the eye, which sets the depth order of dials, marks and needles.
  dash.transform().setLocalEulerAngles(Vec3(30, 0, 0));
  attachModel(dash, kit.model("Bicycle/Dashboard", [](ModelBuilder& b) {
    b.box(Vec3(0, 0, 0.012f), Vec3(0.2f, 0.085f, 0.025f), colors::plastic);
    for (float x : {-0.048f, 0.048f}) {
      b.add(meshes::cylinder(0.036f, 0.004f, 16), place(Vec3(x, 0.006f, -0.002f), Vec3(90, 0, 0)),
            b.palette().glow(colors::gaugeFace));
      b.add(meshes::ring(0.034f, 0.04f, 0.01f, 16), place(Vec3(x, 0.006f, -0.002f), Vec3(90, 0, 0)),
            colors::chrome);
      // Red zone at the top right of each dial.
      b.box(Vec3(x + 0.022f, 0.026f, -0.005f), Vec3(0.012f, 0.006f, 0.002f),
            b.palette().glow(colors::needle));
    }
    b.box(Vec3(0, -0.033f, -0.002f), Vec3(0.07f, 0.016f, 0.003f), b.palette().glow(Color::bytes(40, 60, 50)));
  }));
  const auto& needle = kit.model("Bicycle/Needle", [](ModelBuilder& b) {
    // Points left (its zero) and sweeps clockwise as the ride turns it by minus the speed.
    b.add(meshes::box(Vec3(0.032f, 0.005f, 0.003f)), place(Vec3(-0.014f, 0, 0)),
          b.palette().glow(colors::needle));
    b.add(meshes::cylinder(0.006f, 0.004f, 8), place(Vec3(0), Vec3(90, 0, 0)), colors::tyre);
  });
  // Same x and y as the left dial's middle, so the needle turns about the centre. Its z leaves the
  // back of the needle at -0.0065, just clear of the red mark, whose front is at -0.006.
  m.speedGauge = &child(world, "SpeedGadge", dash, Vec3(-0.048f, 0.006f, -0.008f));
  attachModel(*m.speedGauge, needle);
  m.rpmGauge = &child(world, "RpmGadge", dash, Vec3(0.048f, 0.006f, -0.008f));
  attachModel(*m.rpmGauge, needle);
  m.speedText = &child(world, "SpeedText", dash, Vec3(0, -0.033f, -0.006f));

  // Brake light under the saddle, pointing back.
  m.breakLights = &child(world, "BreakLights", *m.backAnchor, g.saddle + Vec3(0, -0.1f, -0.117f));
  attachModel(*m.breakLights, kit.model("Bicycle/BrakeLens", [](ModelBuilder& b) {
    b.add(meshes::box(Vec3(0.05f, 0.03f, 0.006f)), place(Vec3(0)), b.palette().glow(colors::brakeLamp));
  }));
  {
    auto* lamp = m.breakLights->addComponent<engine::Light>(engine::LightType::Point);
    lamp->color = colors::brakeLamp;
    lamp->intensity = 1.5f;
    lamp->range = 4.0f;
  }
  // Siren: a blue beacon on a short mast behind the saddle.
  const Vec3 mastFoot = g.saddle + Vec3(0, -0.02f, -0.14f);
  attachModel(child(world, "SirenMast", *m.backAnchor, mastFoot),
              kit.model("Bicycle/SirenMast", [](ModelBuilder& b) {
                b.rod(Vec3(0), Vec3(0, 0.16f, -0.02f), 0.008f, colors::darkMetal, 5);
                b.add(meshes::cylinder(0.032f, 0.02f, 10), place(Vec3(0, 0.16f, -0.02f)), colors::plastic);
              }));
  // Sets the dome's lower edge inside the mast's cap: its centre is 0.195 m up and it is 0.03 *
  // 1.3 = 0.039 m tall below that, so it starts at 0.156, while the cap ends at 0.17.
  m.siren = &child(world, "Siren", *m.backAnchor, mastFoot + Vec3(0, 0.195f, -0.02f));
  attachModel(*m.siren, kit.model("Bicycle/SirenDome", [](ModelBuilder& b) {
    b.add(meshes::sphere(0.03f, 10, 5), place(Vec3(0), Vec3(0), Vec3(1, 1.3f, 1)),
          b.palette().glow(colors::sirenLamp));
  }));
  {
    auto* lamp = m.siren->addComponent<engine::Light>(engine::LightType::Point);
    lamp->color = colors::sirenLamp;
    lamp->intensity = 2.0f;
    lamp->range = 6.0f;
  }

  // Nitrous flame out of the bottle's nozzle, backwards; shown while nitrous burns.
  const Vec3 nozzle = g.seatCluster + Vec3(0, -0.12f, -0.13f) + Vec3(0, -0.05f, -0.18f);
  m.effect = &child(world, "Effect", *m.backAnchor, nozzle);
  {
    engine::ParticleSettings flame;
    // Comfortably above what is alive at once: 140 a second for 0.3 seconds is about 42 particles.
    // A longer life or higher rate may grow nearly fourfold before the limit cuts in.
    flame.maxParticles = 160;
    flame.emissionRate = 140.0f;
    flame.lifetime = 0.3f;
    flame.emissionBox = Vec3(0.04f, 0.04f, 0.02f);
    // At 3.5 m/s for 0.3 seconds the flame reaches about one metre back. It shrinks and fades to
    // an alpha of 0 on the way, so particles do not vanish abruptly.
    flame.startVelocity = Vec3(0, 0.1f, -3.5f);
    flame.velocityRandomness = Vec3(0.3f, 0.3f, 0.6f);
    flame.acceleration = Vec3(0, 1.5f, 0);
    flame.startSize = 0.16f;
    flame.endSize = 0.04f;
    flame.startColor = Color::bytes(255, 210, 80);
    flame.endColor = Color::bytes(255, 60, 10, 0);
    flame.seed = 7;
    m.effect->addComponent<engine::ParticleEmitter>(flame, paint.additive(colors::flame));
  }
  m.effect->setActive(false);

  // The rider, hands on the grips and feet on the pedals.
  m.rider = &child(world, "Rider", *m.backAnchor);
  // Pairs with the handlebar camera's cullingMask below, which clears just this layer's bit.
  m.rider->setLayer(kRiderLayer);
  attachModel(*m.rider, kit.model(key + "/Rider", [&](ModelBuilder& b) {
    riderModel(b, g, look, g.headTop + bars.leftGrip, g.headTop + bars.rightGrip, leftPedal, rightPedal);
  }));

  // Handlebar view: a camera over the bars looking down the road, the dashboard and the phone
  // in the lower part of the picture; a phone with the map on the stem, a bell and a mirror.
  {
    const Vec3 barCentre = g.headTop + bars.centre;
    // On the road bike this is 1.28 m up and 0.03 m behind the root's middle. The bar lies about
    // 41 degrees below level from here, which is 25 degrees under the middle of a view already
    // pitched down by 16.
    m.handlebarEye = barCentre + Vec3(0, 0.4f, -0.46f);
    m.handlebarCamera = &child(world, "HandlebarCamera", *m.handlebarView, m.handlebarEye);
    m.handlebarCamera->transform().setLocalEulerAngles(Vec3(16, 0, 0));
    auto* camera = m.handlebarCamera->addComponent<engine::Camera>();
    camera->fieldOfView = 65.0f;
    camera->nearClipPlane = 0.05f;
    camera->farClipPlane = 1500.0f;
    camera->useDrawDistance = true;  // down the road, like the follow camera
    camera->depth = 1.0f;
    camera->cullingMask = ~(1u << kRiderLayer);
    // Phone, bell and mirror hang from the handlebar view, not from the steering, so they
    // disappear with that view and do not turn with the bar. Their places therefore need the head
    // tube's top added.
    Object& phone = child(world, "NavigationPhone", *m.handlebarView, barCentre + Vec3(0.15f, 0.07f, -0.01f));
    phone.transform().setLocalEulerAngles(Vec3(40, -10, 0));
    attachModel(phone, kit.model("Bicycle/Phone", [](ModelBuilder& b) {
      b.box(Vec3(0, 0, 0.006f), Vec3(0.075f, 0.13f, 0.012f), colors::tyre);
      // Screen, route and marker are stacked towards the rider with their fronts at -0.002,
      // -0.0035 and -0.005; at equal depth they would flicker through one another.
      b.add(meshes::box(Vec3(0.065f, 0.115f, 0.002f)), place(Vec3(0, 0, -0.001f)),
            b.palette().glow(Color::bytes(120, 200, 120)));
      b.add(meshes::box(Vec3(0.012f, 0.115f, 0.002f)), place(Vec3(0.005f, 0, -0.0025f)),
            b.palette().glow(colors::white));
      b.add(meshes::box(Vec3(0.012f, 0.012f, 0.002f)), place(Vec3(0.005f, -0.03f, -0.004f)),
            b.palette().glow(colors::blue));
    }));
    const Vec3 leftGrip = g.headTop + bars.leftGrip;
    attachModel(child(world, "Bell", *m.handlebarView, leftGrip + Vec3(0.13f, 0.03f, 0)),
                kit.model("Bicycle/Bell", [](ModelBuilder& b) {
                  b.add(meshes::sphere(0.028f, 10, 5), place(Vec3(0), Vec3(0), Vec3(1, 0.6f, 1)),
                        colors::chrome);
                }));
    attachModel(child(world, "Mirror", *m.handlebarView, leftGrip + Vec3(-0.05f, 0.12f, 0.02f)),
                kit.model("Bicycle/Mirror", [](ModelBuilder& b) {
                  b.rod(Vec3(0, -0.12f, 0), Vec3(0, -0.02f, 0), 0.006f, colors::darkMetal, 5);
                  b.add(meshes::cylinder(0.04f, 0.012f, 12), place(Vec3(0), Vec3(90, 0, 0)), colors::plastic);
                  b.add(meshes::cylinder(0.034f, 0.004f, 12), place(Vec3(0, 0, -0.007f), Vec3(90, 0, 0)),
                        b.palette().glow(Color::bytes(170, 200, 230)));
                }));
  }

  // The helmet's top is 0.05 + 0.125 * 0.72 = 0.14 m above the head's centre, so 0.16 clears it by
  // 0.02.
  const float top = headCentre(g).y + 0.16f;
  const float length = g.wheelbase + 2.0f * g.radius;
  // The road bar gives only 2 * 0.21 + 0.12 = 0.54 m, so the lower limit of 0.6 applies; the
  // mountain bike comes to 0.80.
  const float width = std::max(0.6f, 2.0f * bars.halfWidth + 0.12f);
  m.size = Vec3(width, top, length + 0.1f);
  // Half the height puts the bottom of the box on the ground. No shift in z is needed, because the
  // axles lie evenly about the root.
  m.centre = Vec3(0, top * 0.5f, 0.0f);
  m.handlebarView->setActive(false);
  return m;
}

}  // namespace content
