/*
 * Pins down how a source material gets its mirrored counterpart: the manager finds the source's
 * shader in one list and takes the shader at the same index of the other. The resulting variant is
 * a separate material that carries the source's values and is handed out again on later requests.
 * Where no pair can be formed the answer is null.
 */
#include "character/reflection/reflection_materials_manager.h"

#include "engine/render/material.h"
#include "engine/render/shader.h"
#include "support/engine_test.h"

namespace vallundo {
namespace {

class ReflectionMaterialsTest : public EngineTest {
protected:
    ReflectionMaterialsTest() {
        manager = &CreateObject("Reflections").AddComponent<ReflectionMaterialsManager>();
        manager->originalShaders = {Shader::Load("Pickup"), Shader::Load("Lit")};
        // Both entries lead to the same shader, so two variants can differ only by their source
        // material.
        manager->reflectionShaders = {Shader::Load("Reflection"), Shader::Load("Reflection")};
    }

    static std::shared_ptr<Material> Drawn(std::string_view shader) {
        return std::make_shared<Material>(Shader::Load(shader));
    }

    ReflectionMaterialsManager* manager = nullptr;
};

TEST_F(ReflectionMaterialsTest, EachSourceGetsOneSharedVariantWithThePairedShaderAndItsOwnValues) {
    const std::shared_ptr<Material> gold = Drawn("Pickup");
    gold->SetColor("_TintColor", Color{0.5f, 0.4f, 0.3f, 1.0f});
    const std::shared_ptr<Material> wood = Drawn("Lit");

    const std::shared_ptr<Material> mirrored = manager->GetReflectionMaterial(gold);
    ASSERT_NE(mirrored, nullptr);
    EXPECT_NE(mirrored, gold);
    EXPECT_EQ(mirrored->GetShader(), Shader::Load("Reflection"));
    EXPECT_EQ(mirrored->GetColor("_TintColor").g, 0.4f);
    EXPECT_EQ(gold->GetShader(), Shader::Load("Pickup")) << "the source keeps its own shader";

    EXPECT_EQ(manager->GetReflectionMaterial(gold), mirrored) << "two reflecting objects share one variant";
    // Both sources map to the Reflection shader, so a cache keyed by the target shader would
    // wrongly return gold's variant here.
    EXPECT_NE(manager->GetReflectionMaterial(wood), mirrored);
}

TEST_F(ReflectionMaterialsTest, AShaderWithoutAPairOrAMissingMaterialGetsNone) {
    EXPECT_EQ(manager->GetReflectionMaterial(Drawn("Shiny")), nullptr);
    EXPECT_EQ(manager->GetReflectionMaterial(nullptr), nullptr);
    // Lit stays at index 1 of the originals while the other list now ends at index 0, so the
    // lookup has to respect the shorter list.
    manager->reflectionShaders.pop_back();
    EXPECT_EQ(manager->GetReflectionMaterial(Drawn("Lit")), nullptr) << "the lists are one short";
}

}  // namespace
}  // namespace vallundo
