// Cars and the aircraft; see vehicle_models.h.
#include "content/models/vehicle_models.h"

#include <glm/gtc/matrix_transform.hpp>

#include "content/models/model_palette.h"
#include "platform/assets/mesh_builder.h"

namespace rr {

Mesh BuildCar(const glm::vec4& body, bool lightsOn) {
    MeshBuilder b;
    b.SetColor(body).Box({0.0f, 0.55f, 0.0f}, {1.7f, 0.6f, 3.6f});
    b.TaperedBox({0.0f, 1.1f, -0.2f}, {1.5f, 2.0f}, {1.3f, 1.4f}, 0.5f);
    // The glass is a little wider than the cabin but shorter along z, so it shows as side windows
    // and stays hidden at the front and back.
    b.SetColor(palette::kCarGlass).TaperedBox({0.0f, 1.12f, -0.2f}, {1.52f, 1.7f}, {1.32f, 1.2f}, 0.36f);
    b.SetColor(palette::kTyre);
    for (float x : {-0.8f, 0.8f})
        for (float z : {-1.15f, 1.15f}) {
            // The product turns the cylinder's axis from y to x first and then moves it. The
            // centre height equals the radius of 0.3, so the tyres touch y = 0.
            b.PushTransform(glm::translate(glm::mat4(1.0f), {x, 0.3f, z}) *
                            glm::rotate(glm::mat4(1.0f), glm::radians(90.0f), glm::vec3(0, 0, 1)));
            b.Cylinder(glm::vec3(0.0f), 0.3f, 0.2f, 10);
            b.PopTransform();
        }
    b.SetColor(lightsOn ? palette::kHeadlight : palette::kLightOff);
    // The lamps straddle the body's front face at z = 1.8 and stand out 0.03.
    for (float x : {-0.55f, 0.55f}) b.Box({x, 0.62f, 1.81f}, {0.32f, 0.18f, 0.04f});
    b.SetColor(lightsOn ? palette::kBeaconOn : palette::kBeaconOff).Box({0.0f, 1.45f, -0.2f}, {0.5f, 0.14f, 0.24f});
    return b.Build();
}

Mesh BuildAircraft() {
    MeshBuilder b;
    b.SetColor(palette::kPlaneYellow).Box({0.0f, 0.0f, 0.0f}, {3.2f, 0.6f, 0.6f});
    // The tail section begins at x = -1.6, exactly where the fuselage box ends.
    b.TaperedBox({-2.0f, 0.0f, 0.0f}, {0.8f, 0.5f}, {0.8f, 0.2f}, 0.5f);
    b.SetColor(palette::kPlaneRed).Box({0.2f, 0.4f, 0.0f}, {0.9f, 0.08f, 4.4f});
    b.Box({-2.2f, 0.05f, 0.0f}, {0.5f, 0.06f, 1.6f});
    b.Box({-2.3f, 0.4f, 0.0f}, {0.5f, 0.7f, 0.06f});
    b.SetColor(palette::kCarGlass).Box({0.7f, 0.32f, 0.0f}, {0.6f, 0.2f, 0.5f});
    return b.Build();
}

Mesh BuildPropeller() {
    MeshBuilder b;
    // Both blades are centred on the origin, so spinning about x keeps the hub in place.
    b.SetColor(palette::kMetal).Box({0.0f, 0.0f, 0.0f}, {0.12f, 1.4f, 0.14f});
    b.Box({0.0f, 0.0f, 0.0f}, {0.12f, 0.14f, 1.4f});
    b.SetColor(palette::kPlaneRed).Cone({0.06f, 0.0f, 0.0f}, 0.12f, 0.2f, 8);
    return b.Build();
}

}  // namespace rr
