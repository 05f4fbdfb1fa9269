// The navigation mesh of a small level built from its static colliders, paths and agents on it.
#include <sys/mount.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstring>
#include <fstream>
#include <functional>

#include "runtime/navigation/nav_agent.h"
#include "runtime/navigation/navigation.h"
#include "runtime/navigation/navigation_impl.h"
#include "runtime/physics/box_collider.h"
#include "runtime/storage/durable_file.h"
#include "runtime/core/size_caps.h"
#include "support/test_world.h"

namespace gloam::test {
namespace {

// Builds small levels from static box colliders, has Navigation turn them into a mesh, and checks
// paths, sampled points, the mesh cache and agents against coordinates worked out from the boxes.
// The fixtures add their level and call build() in the constructor, so a test body starts with a
// finished mesh and a cache file already written. Geometry added later counts only after another
// build(). Queries answer at once, while walking agents advance as t.frames() steps the world.
// Parameterised tests run one body over a table, for the doorways to avoid and for the ways to
// damage the cache.
SceneObject* staticBox(World& w, const std::string& name, Vector3 position, Vector3 size) {
  SceneObject* o = w.createObject(name);
  o->isStatic = true;
  o->setPosition(position);
  o->addComponent<BoxCollider>()->size = size;
  return o;
}

// A 20 x 20 m floor with its top at y = 0, a wall across the middle (x -6..6 at z = 0) and a
// closed pen around (7, 0, 7).
void addLevel(World& w) {
  staticBox(w, "Floor", {0, -0.5f, 0}, {20, 1, 20});
  staticBox(w, "Wall", {0, 1, 0}, {12, 2, 0.5f});
  // The pen's sides overlap at the corners: PenE and PenW run from z = 5.25 to 8.75, the outer
  // faces of PenS and PenN. Its floor is still walkable but cut off, which the Partial case
  // depends on; a gap at a corner would let a path in.
  staticBox(w, "PenN", {7, 1, 8.5f}, {4, 2, 0.5f});
  staticBox(w, "PenS", {7, 1, 5.5f}, {4, 2, 0.5f});
  staticBox(w, "PenE", {8.75f, 1, 7}, {0.5f, 2, 3.5f});
  staticBox(w, "PenW", {5.25f, 1, 7}, {0.5f, 2, 3.5f});
}

class NavigationTest : public ::testing::Test {
 protected:
  NavigationTest() {
    // The colliders must exist before build(), which takes the level as it stands at that moment.
    addLevel(t.world());
    nav = t->system<Navigation>();
    nav->build();
  }
  TestWorld t;
  Navigation* nav = nullptr;
};

TEST_F(NavigationTest, PathsAreCompletePartialOrInvalid) {
  ASSERT_TRUE(nav->hasMesh());
  NavPath around = Navigation::calculatePath({0, 0, -4}, {0, 0, 4});
  EXPECT_EQ(around.status, NavPath::Status::Complete);
  // Start, one turn and goal make three corners; a straight line through the wall would have only
  // two.
  ASSERT_GE(around.corners.size(), 3u);  // it has to turn round the wall's end
  EXPECT_GT(std::fabs(around.corners[1].x), 6.0f);
  EXPECT_NEAR(around.corners.back().z, 4, 0.05f);

  // The goal lies on floor inside the pen, so a path is still returned, leading as near as it can.
  // The pen's outer faces are 2 m from its centre, so an end that stayed outside is more than 1 m
  // from the goal.
  NavPath blocked = Navigation::calculatePath({0, 0, -4}, {7, 0, 7});
  EXPECT_EQ(blocked.status, NavPath::Status::Partial);
  ASSERT_FALSE(blocked.corners.empty());
  EXPECT_GT(Vector3::distance(blocked.corners.back(), {7, 0, 7}), 1.0f);

  // An end with no mesh near it gives Invalid rather than Partial: first a goal far beyond the
  // floor's edge at 10, then a start 40 m above it.
  EXPECT_EQ(Navigation::calculatePath({0, 0, -4}, {50, 0, 50}).status, NavPath::Status::Invalid);
  EXPECT_EQ(Navigation::calculatePath({0, 40, -4}, {0, 0, 4}).status, NavPath::Status::Invalid);
}

// Two rooms, 12 x 5 m each, with a wall between them that two doorways 1 m wide pass through, at
// x = -3 (west) and x = 3 (east); a box to avoid closes one of them for one query.
struct AvoidCase {
  const char* name;
  std::vector<NavBox> avoid;
  // The expected result; it also decides which checks the test makes on the corners.
  NavPath::Status status;
  float doorwayX;  // where the path passes the wall, if it does
};

// The x of the path's corner at the wall (a doorway's side), or a large number without one.
float wallCrossedAt(const NavPath& path) {
  // The band of 0.6 m either side of z = 0 takes in the turns at a doorway but not the ends of the
  // query at z = -3 and 3. The fallback of 1e6 fails any comparison with a doorway's x.
  const auto crossing = std::find_if(path.corners.begin(), path.corners.end(), [](Vector3 c) { return std::fabs(c.z) < 0.6f; });
  return crossing == path.corners.end() ? 1e6f : crossing->x;
}

class NavigationAvoid : public ::testing::TestWithParam<AvoidCase> {
 protected:
  NavigationAvoid() {
    World& w = t.world();
    staticBox(w, "Floor", {0, -0.5f, 0}, {12, 1, 10});
    // The three walls span x = -6 to -4, -2.5 to 2.5 and 4 to 6, so the ways through lie between
    // them, and the outer walls reach the floor's edges: there is no way round.
    staticBox(w, "WallWest", {-5, 1, 0}, {2, 2, 0.2f});
    staticBox(w, "WallMiddle", {0, 1, 0}, {5, 2, 0.2f});
    staticBox(w, "WallEast", {5, 1, 0}, {2, 2, 0.2f});
    nav = t->system<Navigation>();
    nav->build();
  }
  TestWorld t;
  Navigation* nav = nullptr;
};

TEST_P(NavigationAvoid, APathGoesRoundTheBoxesToAvoidAndLaterPathsDoNot) {
  ASSERT_TRUE(nav->hasMesh());
  NavPath path;
  // Start and goal are both at x = 2, so the east doorway is about 1 m aside and the west one
  // about 5 m. Without a box to avoid, the east one is the shorter way. The return value is not
  // used because the status is compared next, and one case expects Partial.
  nav->findPath({2, 0, -3}, {2, 0, 3}, path, GetParam().avoid);
  EXPECT_EQ(path.status, GetParam().status);
  ASSERT_FALSE(path.corners.empty());
  EXPECT_NEAR(path.corners.front().z, -3, 0.05f) << "the path starts where it was asked to";
  if (GetParam().status == NavPath::Status::Complete) {
    EXPECT_NEAR(wallCrossedAt(path), GetParam().doorwayX, 0.5f);
  } else {
    EXPECT_LT(path.corners.back().z, 0) << "it stays in the first room";
  }
  // The mesh is as it was: the next plain query takes the near doorway.
  const NavPath plain = Navigation::calculatePath({2, 0, -3}, {2, 0, 3});
  EXPECT_EQ(plain.status, NavPath::Status::Complete);
  EXPECT_NEAR(wallCrossedAt(plain), 3, 0.5f);
}

// Each box is centred on one doorway; used together they cut the two rooms apart.
const NavBox kEastDoorway{{3, 0, 0}, {0.5f, 1, 0.15f}};
const NavBox kWestDoorway{{-3, 0, 0}, {0.5f, 1, 0.15f}};

// doorwayX is compared only for Complete cases, so the 0 of BothAvoidedIsPartial is never read.
// The case names become test names, which GoogleTest requires to be unique and made of letters and
// digits.
INSTANTIATE_TEST_SUITE_P(
    Doorways, NavigationAvoid,
    ::testing::Values(AvoidCase{"NothingAvoidedTakesTheNearDoorway", {}, NavPath::Status::Complete, 3},
                      AvoidCase{"NearDoorwayAvoidedTakesTheFarOne", {kEastDoorway}, NavPath::Status::Complete, -3},
                      AvoidCase{"FarDoorwayAvoidedTakesTheNearOne", {kWestDoorway}, NavPath::Status::Complete, 3},
                      AvoidCase{"BothAvoidedIsPartial", {kEastDoorway, kWestDoorway}, NavPath::Status::Partial, 0},
                      AvoidCase{"ABoxOffTheMeshChangesNothing", {{{0, 30, 0}, {1, 1, 1}}}, NavPath::Status::Complete, 3}),
    [](const ::testing::TestParamInfo<AvoidCase>& info) { return std::string(info.param.name); });

TEST_F(NavigationTest, SamplePositionFindsTheNearestPointWithinTheDistance) {
  // The point is 1 m above the floor, within the 2 m allowed; the answer lies straight below, so x
  // keeps a tight tolerance while the height may be 0.2 off.
  auto onFloor = Navigation::samplePosition({2, 1, -3}, 2);
  ASSERT_TRUE(onFloor);
  EXPECT_NEAR(onFloor->y, 0, 0.2f);
  EXPECT_NEAR(onFloor->x, 2, 0.01f);
  // Next to the wall: pushed out by the agent radius.
  auto nearWall = Navigation::samplePosition({0, 0, 0.3f}, 2);
  ASSERT_TRUE(nearWall);
  // 0.25 is half the wall's thickness and 0.2 a lower bound for the clearance. The query point at
  // 0.3 is only 0.05 from the wall's face, so it has to be moved. Either side of the wall would
  // do, hence the absolute value.
  EXPECT_GT(std::fabs(nearWall->z), 0.25f + 0.2f);
  // Both are out of reach: 5 m above the floor with 1 m allowed, and 30 m past its edge with 3 m
  // allowed.
  EXPECT_FALSE(Navigation::samplePosition({2, 5, -3}, 1));
  EXPECT_FALSE(Navigation::samplePosition({40, 0, 0}, 3));
}

TEST_F(NavigationTest, TheSecondBuildOfTheSameLevelComesFromTheCache) {
  // The fixture's own build is the one meant here; it can only be a fresh one if the data folder
  // starts without a cache for this level.
  EXPECT_FALSE(nav->builtFromCache());
  nav->build();
  EXPECT_TRUE(nav->builtFromCache());
  EXPECT_EQ(Navigation::calculatePath({0, 0, -4}, {0, 0, 4}).status, NavPath::Status::Complete);
  // A changed level is built again.
  staticBox(t.world(), "Crate", {-3, 0.5f, -3}, {1, 1, 1});
  // The crate is static, so it changes the geometry and the stored mesh no longer fits.
  nav->build();
  EXPECT_FALSE(nav->builtFromCache());
}

// The check of a cache against what the build would make passes what the build made, for the
// ground of every level of the game: its tolerances hold for real tiles.
TEST(NavigationCache, EveryLevelComesFromItsCacheTheSecondTime) {
  for (const auto& entry : std::filesystem::directory_iterator(projectContent() / "scenes")) {
    if (entry.path().extension() != ".json" && entry.path().extension() != ".gltf") continue;
    TestWorld t;
    t->loadSceneNow(entry.path().stem().string());
    Navigation* nav = t->system<Navigation>();
    if (!nav->hasMesh()) continue;
    LogCapture log;
    nav->build();
    EXPECT_TRUE(nav->builtFromCache()) << entry.path().stem().string();
    EXPECT_TRUE(log.lines().empty()) << log.lines().front();
  }
}

// The order of directory_iterator is unspecified. Comparing two results is steady here because the
// tests expect exactly one file in the folder.
std::vector<std::filesystem::path> filesIn(const std::filesystem::path& folder) {
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) files.push_back(entry.path());
  return files;
}

// Damage done to the cache file that the first build wrote; each must be found before Detour
// reads the file, logged once, and the file replaced by a sound one.
struct BadCache {
  const char* name;
  // Gets the whole file and edits it in place; it may shorten it or replace it altogether.
  std::function<void(storage::Bytes& file)> damage;
  // The text expected directly after "is damaged (" in the log line.
  const char* fault;
};

// Deriving from NavigationTest means the constructor has already built the mesh and written the
// file that the case then damages.
class NavigationBadCache : public NavigationTest, public ::testing::WithParamInterface<BadCache> {};

TEST_P(NavigationBadCache, IsRebuiltLoggedOnceAndReplaced) {
  const std::filesystem::path folder = t->app().dataPath / "navcache";
  const auto files = filesIn(folder);
  ASSERT_EQ(files.size(), 1u);
  storage::Bytes bytes;
  // The storage calls give a value that tests true on failure, so ASSERT_FALSE here demands
  // success.
  ASSERT_FALSE(storage::readWhole(files[0], bytes, caps::kNavigationCacheBytes));
  GetParam().damage(bytes);
  ASSERT_FALSE(storage::writeDurably(files[0], bytes));
  {
    // The inner scope ends this capture before the quiet one below starts, so each sees the lines
    // of its own build only.
    LogCapture log;
    nav->build();
    EXPECT_FALSE(nav->builtFromCache());
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].find("Navigation: the mesh cache " + files[0].string() + " is damaged (" + GetParam().fault),
              std::string::npos)
        << log.lines()[0];
  }
  EXPECT_EQ(Navigation::calculatePath({0, 0, -4}, {0, 0, 4}).status, NavPath::Status::Complete);
  LogCapture quiet;
  nav->build();
  EXPECT_TRUE(nav->builtFromCache());
  // Loading from the cache without a word shows that the damaged file was replaced, not just
  // passed over.
  EXPECT_TRUE(quiet.lines().empty());
  EXPECT_EQ(filesIn(folder), files) << "no partial file stays";
}

storage::Bytes readBytes(const std::filesystem::path& file) {
  storage::Bytes bytes;
  EXPECT_FALSE(storage::readWhole(file, bytes, caps::kNavigationCacheBytes)) << file;
  return bytes;
}

std::uint64_t hashOf(const storage::Bytes& file) {
  std::uint64_t hash;
  // The geometry hash takes the eight bytes from offset 8, the same place the OtherGeometry case
  // flips. memcpy reads it without assuming alignment; the file must hold at least 16 bytes.
  std::memcpy(&hash, file.data() + 8, sizeof hash);
  return hash;
}

// The file's tile set edited where `T` lies at `offset` in it, the checksum recomputed as anyone can.
template <class T>
void resealed(storage::Bytes& file, std::size_t offset, const std::function<T(T)>& edit) {
  storage::Bytes tiles(file.begin() + 32, file.end());
  T value;
  std::memcpy(&value, tiles.data() + offset, sizeof value);
  value = edit(value);
  std::memcpy(tiles.data() + offset, &value, sizeof value);
  file = cacheFileBytes(hashOf(file), tiles);
}

// Where the first tile's Detour header lies in a tile set: after the set's header and its length.
constexpr std::size_t kFirstTile = sizeof(NavTileSetHeader) + sizeof(std::int32_t);

INSTANTIATE_TEST_SUITE_P(
    Cases, NavigationBadCache,
    ::testing::Values(
        BadCache{"Truncated", [](storage::Bytes& b) { b.resize(b.size() / 2); }, "its length differs"},
        BadCache{"ShorterThanItsHeader", [](storage::Bytes& b) { b.resize(9); }, "shorter than its header"},
        BadCache{"OtherVersion", [](storage::Bytes& b) { b[4] ^= 0x40; }, "written by another build"},
        BadCache{"OtherGeometry", [](storage::Bytes& b) { b[8] ^= 1; }, "built from other geometry"},
        BadCache{"FlippedByte", [](storage::Bytes& b) { b.back() ^= 1; }, "its checksum does not match"},
        // The tile's header claims 50,000,000 vertices; the file is otherwise sound, checksum and all.
        BadCache{"FiftyMillionVertices",
                 [](storage::Bytes& b) { b = cacheFileBytes(hashOf(b), readBytes(regression("navcache/vertex_count_50_million.tiles"))); },
                 "its tiles do not hold together"},
        BadCache{"DetailMeshWithoutTriangles",
                 [](storage::Bytes& b) { b = cacheFileBytes(hashOf(b), readBytes(regression("navcache/detail_mesh_without_triangles.tiles"))); },
                 "its tiles do not hold together"},
        BadCache{"DetailTrianglesWithoutBoundary",
                 [](storage::Bytes& b) { b = cacheFileBytes(hashOf(b), readBytes(regression("navcache/detail_triangles_without_boundary.tiles"))); },
                 "its tiles do not hold together"},
        // Tiles 0.5 mm wide hung the level: each query walked millions of them.
        BadCache{"TilesHalfAMillimetreWide",
                 [](storage::Bytes& b) { resealed<float>(b, offsetof(NavTileSetHeader, tileWidth), [](float) { return 5e-4f; }); },
                 "its tiles do not hold together"},
        BadCache{"TilesTwiceAsWide",
                 [](storage::Bytes& b) { resealed<float>(b, offsetof(NavTileSetHeader, tileWidth), [](float w) { return 2 * w; }); },
                 "made with other settings: tiles "},
        BadCache{"GridMovedAside",
                 [](storage::Bytes& b) { resealed<float>(b, offsetof(NavTileSetHeader, origin), [](float x) { return x + 100; }); },
                 "made with other settings: a grid from ("},
        BadCache{"TileOffTheGrid",
                 [](storage::Bytes& b) { resealed<int>(b, kFirstTile + offsetof(dtMeshHeader, x), [](int) { return 1000; }); },
                 "made with other settings: tile (1000, 0) lies outside the grid"},
        BadCache{"TileOverOtherGround",
                 [](storage::Bytes& b) { resealed<float>(b, kFirstTile + offsetof(dtMeshHeader, bmax), [](float x) { return x + 50; }); },
                 "made with other settings: tile (0, 0) covers ground outside its square of the grid"},
        BadCache{"OtherCellSize",
                 [](storage::Bytes& b) { resealed<float>(b, kFirstTile + offsetof(dtMeshHeader, bvQuantFactor), [](float q) { return q / 2; }); },
                 "made with other settings: tile (0, 0) has cells of "},
        BadCache{"AnotherAgent",
                 [](storage::Bytes& b) { resealed<float>(b, kFirstTile + offsetof(dtMeshHeader, walkableRadius), [](float r) { return r * 3; }); },
                 "made with other settings: tile (0, 0) is for another agent"}),
    [](const ::testing::TestParamInfo<BadCache>& info) { return info.param.name; });

// Links in the data folder lead nowhere outside it: a cache folder that is a link is moved aside for
// a folder of its own, and a cache file that is a link is neither read through nor written through.
TEST(NavigationCacheLinks, NeitherTheFolderNorAFileIsFollowedOutOfTheDataFolder) {
  TestWorld t;
  TempDir outside;
  const std::filesystem::path folder = t->app().dataPath / "navcache";
  std::filesystem::create_directory_symlink(outside.path(), folder);
  addLevel(t.world());
  {
    LogCapture log;
    t->system<Navigation>()->build();
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].find("the mesh cache folder " + folder.string() + " is not a folder of the data folder's own; moved aside as navcache.damaged.1"),
              std::string::npos)
        << log.lines()[0];
  }
  EXPECT_TRUE(t->system<Navigation>()->hasMesh());
  EXPECT_TRUE(std::filesystem::is_empty(outside.path())) << "nothing written through the link";
  const auto files = filesIn(folder);
  ASSERT_EQ(files.size(), 1u);
  EXPECT_FALSE(std::filesystem::is_symlink(folder));

  const std::filesystem::path bait = outside.path() / "bait.navmesh";
  std::filesystem::rename(files[0], bait);
  std::filesystem::create_symlink(bait, files[0]);
  LogCapture log;
  t->system<Navigation>()->build();
  EXPECT_FALSE(t->system<Navigation>()->builtFromCache()) << "a sound cache behind a link is not read";
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_NE(log.lines()[0].find("is damaged (not a regular file)"), std::string::npos) << log.lines()[0];
  EXPECT_FALSE(std::filesystem::is_symlink(files[0])) << "the link is replaced by a file of its own";
  EXPECT_TRUE(std::filesystem::is_regular_file(bait));
}

// The navigation cache folder becomes a 64 KiB tmpfs, filled to the last page.
TEST(NavigationCacheFullDisk, LeavesNoPartialFileAndTheMeshStillBuilds) {
  if (::geteuid() != 0) GTEST_SKIP() << "mounting a small tmpfs needs root";
  TestWorld t;
  const std::filesystem::path folder = t->app().dataPath / "navcache";
  std::filesystem::create_directories(folder);
  if (::mount("tmpfs", folder.c_str(), "tmpfs", 0, "size=64k") != 0) GTEST_SKIP() << "cannot mount a tmpfs: " << std::strerror(errno);
  // Unmounts on every way out, a failed ASSERT included. Declared after the world, it is destroyed
  // first, so the mount is gone before the world is torn down; MNT_DETACH lets this work even if a
  // file there is still open.
  struct Unmount {
    const std::filesystem::path& folder;
    ~Unmount() { ::umount2(folder.c_str(), MNT_DETACH); }
  } unmount{folder};
  {
    std::ofstream filler(folder / "filler", std::ios::binary);
    const std::vector<char> page(4096, 'f');
    // The write fails once the tmpfs is full, which turns the stream false and ends the loop. The
    // enclosing scope closes the file before the build begins.
    while (filler.write(page.data(), static_cast<std::streamsize>(page.size()))) {
    }
  }
  addLevel(t.world());
  LogCapture log;
  t->system<Navigation>()->build();
  // Failing to store the mesh must cost only the cache: the mesh in memory is usable all the same.
  EXPECT_TRUE(t->system<Navigation>()->hasMesh());
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_NE(log.lines()[0].find("Navigation: cannot write the mesh cache"), std::string::npos) << log.lines()[0];
  EXPECT_EQ(filesIn(folder), std::vector<std::filesystem::path>{folder / "filler"});
}

TEST_F(NavigationTest, AnAgentWalksRoundTheWallAndStopsAtItsStoppingDistance) {
  SceneObject* o = t.world().createObject("Walker");
  o->setPosition({0, 0, -4});
  auto* agent = o->addComponent<NavAgent>();
  agent->speed = 4;
  agent->acceleration = 20;
  agent->angularSpeed = 720;
  agent->stoppingDistance = 1;
  agent->setDestination({0, 0, 4});
  // Setting a destination only asks for a path; it is worked out during the next frame.
  EXPECT_TRUE(agent->pathPending());
  t.frames(1);
  EXPECT_FALSE(agent->pathPending());
  EXPECT_TRUE(agent->hasPath());
  // Ten seconds at 60 frames each. The way round the wall's end is roughly 15 m, about 4 s at
  // speed 4, which leaves time to settle. The wall is checked after each frame, since a check at
  // the end would miss an agent that cut through.
  for (int i = 0; i < 600; ++i) {
    t.frames(1);
    const Vector3 p = o->position();
    ASSERT_FALSE(std::fabs(p.x) < 6 && std::fabs(p.z) < 0.25f) << "through the wall at " << p;
  }
  EXPECT_NEAR(Vector3::distance(o->position(), {0, 0, 4}), 1, 0.15f);
  EXPECT_NEAR(agent->remainingDistance(), 1, 0.15f);
  EXPECT_LT(agent->velocity().magnitude(), 0.05f);
  // A dot product of 0.3 allows about 72 degrees off the z axis, as the agent comes in slantwise
  // from the wall's end.
  EXPECT_GT(Vector3::dot(o->forward(), Vector3{0, 0, 1}), 0.3f);  // turned towards its goal

  // Stopped, it stays; resumed, it goes on to a new goal.
  agent->stop();
  // A stopped agent accepts a new destination but must not walk until resume().
  agent->setDestination({0, 0, 8});
  const Vector3 held = o->position();
  t.frames(60);
  EXPECT_LT(Vector3::distance(o->position(), held), 0.05f);
  agent->resume();
  t.frames(120);
  // The goal at z = 8 less the stopping distance of 1.
  EXPECT_NEAR(o->position().z, 7, 0.2f);
}

TEST_F(NavigationTest, AWrittenVelocityMovesTheAgentAndWarpPlacesIt) {
  SceneObject* o = t.world().createObject("Driven");
  o->setPosition({-3, 0, -5});
  auto* agent = o->addComponent<NavAgent>();
  t.frames(1);
  for (int i = 0; i < 30; ++i) {
    // The velocity is written anew before each frame; 30 frames are half a second, so 2 m/s gives
    // the 1 m expected below.
    agent->setVelocity({2, 0, 0});
    t.frames(1);
  }
  EXPECT_NEAR(o->position().x, -3 + 2 * 0.5f, 0.02f);
  EXPECT_NEAR(o->position().z, -5, 0.02f);
  // warp() places the object at once, with no frame in between, and returns false for a point away
  // from the mesh.
  EXPECT_TRUE(agent->warp({3, 0, 5}));
  EXPECT_NEAR(o->position().x, 3, 0.01f);
  EXPECT_FALSE(agent->warp({60, 0, 60}));
}

// Root motion writes a velocity along the object's facing every frame; the agent has to turn that
// facing toward its path, or a path behind it is never taken.
TEST_F(NavigationTest, AnAgentDrivenAlongItsFacingTurnsRoundToAPathBehindIt) {
  SceneObject* o = t.world().createObject("Walker");
  o->setPositionAndRotation({0, 0, -5}, Quaternion::euler(0, 270, 0));
  auto* agent = o->addComponent<NavAgent>();
  agent->angularSpeed = 300;
  agent->autoBraking = false;
  agent->stoppingDistance = 0.5f;
  const auto walk = [&](int frames) {
    for (int i = 0; i < frames; ++i) {
      if (agent->remainingDistance() > agent->stoppingDistance) agent->setVelocity(o->forward() * 1.2f);
      t.frames(1);
    }
  };
  agent->setDestination({-8, 0, -5});
  walk(60);
  ASSERT_LT(o->position().x, -0.8f);  // under way, down -x
  agent->setDestination({6, 0, -5});  // straight behind it
  const float turnedAt = o->position().x;
  float westmost = turnedAt;
  for (int i = 0; i < 10; ++i) {
    walk(60);
    westmost = std::min(westmost, o->position().x);
  }
  EXPECT_GT(Vector3::dot(o->forward(), Vector3{1, 0, 0}), 0.95f);
  EXPECT_NEAR(o->position().x, 5.5f, 0.2f);
  EXPECT_GT(westmost, turnedAt - 0.5f);  // what the turn costs, no more
}

TEST_F(NavigationTest, DebugTrianglesCoverTheFloor) {
  std::vector<Vector3> triangles;
  nav->debugTriangles(triangles);
  // Three vertices make a triangle, so nine mean at least three triangles.
  ASSERT_GE(triangles.size(), 9u);
  EXPECT_EQ(triangles.size() % 3, 0u);
}

}  // namespace
}  // namespace gloam::test

namespace gloam::test {
namespace {

// Content places colliders, a trigger, a body and an agent; the mesh is built as the scene loads.
TEST(NavigationContent, GeometryFlatAlongAnAxisBuildsWithoutAWalkableMesh) {
  // A lone wall of no thickness, and a lone post of no width: nothing to walk on, nothing to crash on.
  for (Vector3 size : {Vector3(4, 2, 0), Vector3(0, 2, 0)}) {
    // A new world for each size, so that the first shape plays no part in the second build.
    test::TestWorld t;
    staticBox(t.world(), "Wall", {0, 1, 0}, size);
    Navigation& nav = *t->system<Navigation>();
    nav.build();
    EXPECT_EQ(Navigation::calculatePath({-1, 0, -1}, {1, 0, 1}).status, NavPath::Status::Invalid) << size;
  }
}

TEST(NavigationContent, ASceneFileBuildsItsMeshWhenItLoads) {
  TestWorld t;
  t.load(nlohmann::json::parse(R"({"objects": [
    {"name": "Floor", "static": true, "position": [0, -0.5, 0],
     "components": [{"type": "BoxCollider", "fields": {"size": [10, 1, 10]}}]},
    {"name": "Zone", "static": true, "components": [{"type": "BoxCollider", "fields": {"isTrigger": true, "size": [2, 2, 2]}}]},
    {"name": "Crate", "position": [3, 3, 3], "components": [{"type": "BoxCollider"}, {"type": "PhysicsBody", "fields": {"mass": 5}}]},
    {"name": "Guard", "position": [-3, 0, -3], "components": [{"type": "NavAgent", "fields": {"speed": 2, "stoppingDistance": 0.5}}]}
  ]})"));
  Navigation* nav = t->system<Navigation>();
  // No build() is called here: loading the scene alone must have made the mesh.
  ASSERT_TRUE(nav->hasMesh());
  EXPECT_EQ(Navigation::calculatePath({-3, 0, -3}, {3, 0, 3}).status, NavPath::Status::Complete);
  auto* guard = t->find("Guard")->getComponent<NavAgent>();
  EXPECT_FLOAT_EQ(guard->speed, 2);
  guard->setDestination({3, 0, -3});
  t.frames(240);
  // The goal at x = 3 less the stopping distance of 0.5. That is 5.5 m at 2 m/s, just under 3 s of
  // the 4 s given.
  EXPECT_NEAR(t->find("Guard")->position().x, 2.5f, 0.15f);
}

}  // namespace
}  // namespace gloam::test
