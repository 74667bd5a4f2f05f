#version 410

// Projective texture warp: UV through the inverse homography, then the UV transform.

layout(location = 0) in vec4 Color;
layout(location = 1) in vec2 UV;

layout(location = 0) out vec4 FragColor;

uniform sampler2D Texture0;

layout(std140) uniform PSConstants2D
{
	vec4 g_colorAdd;
	vec4 g_sdfParam;
	vec4 g_sdfOutlineColor;
	vec4 g_sdfShadowColor;
	vec4 g_internal;
};

layout(std140) uniform PSQuadWarp
{
	mat3 g_invHomography;
	vec4 g_uvTransform;
};

void main()
{
	vec3 h = g_invHomography * vec3(UV, 1.0);
	vec2 uv = (h.xy / h.z) * g_uvTransform.xy + g_uvTransform.zw;
	FragColor = texture(Texture0, uv) * Color + g_colorAdd;
}
