#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/device/Device.h"
#include "engine/fx/Camera.h"
#include "engine/log/Log.h"
#include "engine/math/Mathf.h"
#include "engine/object/Runtime.h"
#include "engine/resource/Templates.h"
#include "engine/scene/SceneManager.h"

using namespace engine;

namespace {

constexpr float kPixel = 1e-2f;  // screen positions agree to a hundredth of a pixel

struct View {
    const char* label;
    float fieldOfView;
    int width;
    int height;
    Vector3 position;
    Vector3 euler;
};

// Two views: a landscape screen with a 90° field of view at the origin, and a
// portrait screen with 60° from a camera turned to look along world +X.
const View kWide{"90 degrees, 1280x720, at the origin", 90, 1280, 720, {0, 0, 0}, {0, 0, 0}};
const View kTall{"60 degrees, 600x800, looking along +X", 60, 600, 800, {0, 1, -10}, {0, 90, 0}};

class CameraTest : public ::testing::Test {
  protected:
    CameraTest() { Log::SetStderr(false); }
    ~CameraTest() override { Log::SetStderr(true); }

    Camera* Make(const View& v) {
        Device::State().screenWidth = v.width;
        Device::State().screenHeight = v.height;
        auto* cam = GameObject::Create("Camera")->AddComponent<Camera>();
        cam->set_fieldOfView(v.fieldOfView);
        cam->transform().set_position(v.position);
        cam->transform().set_eulerAngles(v.euler);
        return cam;
    }

    Runtime rt;
};

void ExpectNear(Vector3 actual, Vector3 expected, float tolerance, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
    EXPECT_NEAR(actual.z, expected.z, tolerance) << what;
}

std::string Describe(Vector3 v) {
    return "(" + std::to_string(v.x) + ", " + std::to_string(v.y) + ", " + std::to_string(v.z) + ")";
}

}  // namespace

TEST_F(CameraTest, WorldPointsMapToScreenPointsAndRaysLeadBack) {
    const float t30 = std::tan(30 * Mathf::Deg2Rad);  // half-height at unit depth for 60°
    struct Row {
        const View* view;
        Vector3 world;
        Vector3 screen;  // derived by hand from the view's geometry
    };
    const std::vector<Row> rows = {
        // 90°: at depth d the view spans ±d vertically and ±d·16/9 horizontally.
        {&kWide, {0, 0, 10}, {640, 360, 10}},
        {&kWide, {0, 10, 10}, {640, 720, 10}},
        {&kWide, {16, 0, 9}, {1280, 360, 9}},
        {&kWide, {-8, -4.5f, 9}, {320, 180, 9}},
        {&kWide,
         {4, 0, 0.5f},
         {640 + 640 * 4 / (0.5f * 16 / 9.0f), 360, 0.5f}},  // off screen, still in front
        // 60° looking along +X: forward +X, right −Z, up +Y; aspect 3/4.
        {&kTall, {10, 1, -10}, {300, 400, 10}},
        {&kTall, {10, 1 + 10 * t30, -10}, {300, 800, 10}},
        {&kTall, {10, 1, -10 - 10 * t30 * 0.75f}, {600, 400, 10}},
        {&kTall, {5, 1 - 2.5f * t30, -10 + 2.5f * t30 * 0.75f}, {150, 200, 5}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.view->label) + " " + Describe(row.world));
        Camera* cam = Make(*row.view);
        ExpectNear(cam->WorldToScreenPoint(row.world), row.screen, kPixel, "screen point");
        // Back: the ray through the screen point starts on the near plane and passes the world point.
        Ray ray = cam->ScreenPointToRay(row.screen);
        EXPECT_NEAR(ray.direction.magnitude(), 1.0f, 1e-5f);
        EXPECT_NEAR(cam->WorldToScreenPoint(ray.origin).z, cam->nearClipPlane(), 1e-4f);
        Vector3 toPoint = row.world - ray.origin;
        EXPECT_GT(Vector3::Dot(toPoint, ray.direction), 0.0f);
        EXPECT_NEAR(Vector3::Cross(toPoint, ray.direction).magnitude(), 0.0f, 1e-3f * toPoint.magnitude());
    }
}

TEST_F(CameraTest, PointsBehindTheCameraHaveNegativeDepthAndMirror) {
    struct Row {
        const View* view;
        Vector3 world;
        Vector3 screen;
    };
    const std::vector<Row> rows = {
        {&kWide, {0, 0, -5}, {640, 360, -5}},
        {&kWide, {8, 4.5f, -9}, {320, 180, -9}},  // upper right behind shows lower left
        {&kTall, {-10, 1, -10}, {300, 400, -10}},
        {&kTall, {0, 1, -10}, {300, 400, -0.0f}},  // on the camera itself: depth 0, no NaN
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.view->label) + " " + Describe(row.world));
        Camera* cam = Make(*row.view);
        Vector3 s = cam->WorldToScreenPoint(row.world);
        ExpectNear(s, row.screen, kPixel, "screen point");
        EXPECT_FALSE(std::isnan(s.x) || std::isnan(s.y));
    }
    // A point on the camera plane but off the axis lands far off screen, never at NaN.
    Camera* cam = Make(kWide);
    Vector3 s = cam->WorldToScreenPoint({1, 0, 0});
    EXPECT_GT(s.x, 1e6f);
    EXPECT_FLOAT_EQ(s.z, 0.0f);
}

TEST_F(CameraTest, RaysThroughPixelCentresProjectBackOntoThem) {
    for (const View* view : {&kWide, &kTall}) {
        SCOPED_TRACE(view->label);
        Camera* cam = Make(*view);
        ASSERT_EQ(cam->pixelWidth(), view->width);
        ASSERT_EQ(cam->pixelHeight(), view->height);
        const int w = view->width, h = view->height;
        for (auto [px, py] : std::vector<std::pair<int, int>>{
                 {0, 0}, {w - 1, h - 1}, {0, h - 1}, {w / 2, h / 2}, {17, 301}}) {
            const Vector3 centre{px + 0.5f, py + 0.5f, 0};
            Ray ray = cam->ScreenPointToRay(centre);
            for (float distance : {1.0f, 25.0f, 400.0f}) {
                Vector3 back = cam->WorldToScreenPoint(ray.GetPoint(distance));
                EXPECT_NEAR(back.x, centre.x, kPixel) << px << "," << py << " at " << distance;
                EXPECT_NEAR(back.y, centre.y, kPixel) << px << "," << py << " at " << distance;
                EXPECT_GT(back.z, 0.0f);
            }
            // The same ray from viewport coordinates.
            Ray fromViewport = cam->ViewportPointToRay({centre.x / w, centre.y / h, 0});
            ExpectNear(fromViewport.origin, ray.origin, 1e-5f, "viewport ray origin");
            ExpectNear(fromViewport.direction, ray.direction, 1e-5f, "viewport ray direction");
        }
        // The middle of the viewport is the camera's forward axis.
        Ray middle = cam->ViewportPointToRay({0.5f, 0.5f, 0});
        ExpectNear(middle.direction, cam->forward(), 1e-6f, "middle ray");
        ExpectNear(middle.origin, cam->transform().position() + cam->forward() * cam->nearClipPlane(), 1e-5f,
                   "middle ray origin");
    }
}

TEST_F(CameraTest, FieldOfViewMovesScreenPointsAndTheScreenSizeIsRead) {
    Camera* cam = Make(kWide);
    const Vector3 p{1, 1, 10};
    Vector3 wide = cam->WorldToScreenPoint(p);
    cam->set_fieldOfView(30);  // zooming in pushes an off-centre point outward
    Vector3 zoomed = cam->WorldToScreenPoint(p);
    EXPECT_GT(zoomed.x, wide.x);
    EXPECT_GT(zoomed.y, wide.y);
    Device::SetResolution(640, 360, true);  // the viewport follows the screen
    EXPECT_EQ(cam->pixelWidth(), 640);
    EXPECT_NEAR(cam->WorldToScreenPoint({0, 0, 3}).x, 320, kPixel);
    // Settings stay in range.
    cam->set_fieldOfView(400);
    EXPECT_FLOAT_EQ(cam->fieldOfView(), Camera::kMaxFieldOfView);
    cam->set_nearClipPlane(-1);
    EXPECT_GT(cam->nearClipPlane(), 0.0f);
    cam->set_nearClipPlane(2000);
    EXPECT_GT(cam->farClipPlane(), cam->nearClipPlane());
}

TEST_F(CameraTest, SceneDeclaresSeveralCamerasOrderedByDepth) {
    SceneManager& scenes = SceneManager::Current();
    scenes.SetSceneDirectory(std::string(GRIMHOLD_TEST_FIXTURES) + "/Scenes");
    LogCapture log;
    ASSERT_TRUE(scenes.LoadScene("Cameras"));
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
    std::vector<Camera*> cams = Camera::allCameras();
    ASSERT_EQ(cams.size(), 2u);
    // Written weapon camera first; drawn play camera first.
    EXPECT_EQ(cams[0]->name(), "Play_Camera");
    EXPECT_FLOAT_EQ(cams[0]->fieldOfView(), 30);
    EXPECT_EQ(cams[0]->cullingMask(), ~LayerBit(11));
    EXPECT_FLOAT_EQ(cams[0]->nearClipPlane(), 0.3f);
    EXPECT_FLOAT_EQ(cams[0]->farClipPlane(), 1000);
    EXPECT_EQ(cams[1]->name(), "Weapon_Camera");
    EXPECT_FLOAT_EQ(cams[1]->fieldOfView(), 50);
    EXPECT_FLOAT_EQ(cams[1]->depth(), 1);
    EXPECT_EQ(cams[1]->cullingMask(), LayerBit(11));
    EXPECT_FLOAT_EQ(cams[1]->nearClipPlane(), 0.01f);
    EXPECT_FLOAT_EQ(cams[1]->farClipPlane(), 10);
    // A disabled camera or one on a hidden object is not among them.
    cams[1]->set_enabled(false);
    cams[0]->gameObject().SetActive(false);
    EXPECT_TRUE(Camera::allCameras().empty());
}

TEST_F(CameraTest, BadCameraFieldsAreLoadErrorsAndKeepSaneValues) {
    struct Case {
        const char* fields;
        float fieldOfView;
        float nearPlane;
        float farPlane;  // 0: just beyond the near plane
    };
    const std::vector<Case> cases = {
        {R"({"fieldOfView": 180})", 60, 0.3f, 1000},
        {R"({"fieldOfView": 0})", 60, 0.3f, 1000},
        {R"({"fieldOfView": "wide"})", 60, 0.3f, 1000},
        {R"({"nearClipPlane": -1})", 60, 0.3f, 1000},
        {R"({"nearClipPlane": 5, "farClipPlane": 2})", 60, 5, 0},
        {R"({"nearClipPlane": 2000})", 60, 2000, 0},
        {R"({"cullingMask": 1.5})", 60, 0.3f, 1000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fields);
        nlohmann::json component = nlohmann::json::parse(c.fields);
        component["type"] = "Camera";
        nlohmann::json node = {{"name", "Cam"}, {"components", {component}}};
        int errors = -1;
        GameObject* go = Templates::Build(node, "test", nullptr, &errors);
        ASSERT_NE(go, nullptr);
        EXPECT_EQ(errors, 1);
        auto* cam = go->GetComponent<Camera>();
        ASSERT_NE(cam, nullptr);
        EXPECT_FLOAT_EQ(cam->fieldOfView(), c.fieldOfView);
        EXPECT_FLOAT_EQ(cam->nearClipPlane(), c.nearPlane);
        if (c.farPlane > 0) {
            EXPECT_FLOAT_EQ(cam->farClipPlane(), c.farPlane);
        }
        EXPECT_GT(cam->farClipPlane(), cam->nearClipPlane());
    }
}
