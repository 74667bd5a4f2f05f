#version 410

// The mesh pixel program: Blinn-Phong with one directional light and a global ambient colour.

layout(location = 0) in vec3 WorldPosition;
layout(location = 1) in vec2 UV;
layout(location = 2) in vec3 Normal;

layout(location = 0) out vec4 FragColor;

uniform sampler2D Texture0;

layout(std140) uniform PSPerFrame
{
	vec3 g_globalAmbientColor;
	vec3 g_sunColor;
	vec3 g_sunDirection;
};

layout(std140) uniform PSPerView
{
	vec3 g_eyePosition;
};

layout(std140) uniform PSPerMaterial
{
	vec3 g_ambientColor;
	uint g_hasTexture;
	vec4 g_diffuseColor;
	vec3 g_specularColor;
	float g_shininess;
	vec3 g_emissionColor;
};

void main()
{
	vec3 n = normalize(Normal);
	vec3 l = g_sunDirection;

	// Sampled outside the branch, so that the implicit derivatives stay defined.
	vec4 texel = texture(Texture0, UV);
	vec4 diffuse = (g_hasTexture == 1u) ? (g_diffuseColor * texel) : g_diffuseColor;
	vec3 ambient = g_ambientColor * g_globalAmbientColor;

	float nl = dot(n, l);
	vec3 diffuseReflection = (ambient + g_sunColor * max(nl, 0.0)) * diffuse.rgb;

	vec3 v = normalize(g_eyePosition - WorldPosition);
	vec3 h = normalize(v + l);
	vec3 specular = (nl > 0.0) ? (g_sunColor * g_specularColor * pow(max(dot(n, h), 0.0), g_shininess)) : vec3(0.0);

	FragColor = vec4(diffuseReflection + specular + g_emissionColor, diffuse.a);
}
