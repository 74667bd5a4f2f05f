#version 410

// Square-dotted lines: UV.x runs along the line (a period of 3), UV.y is the edge softness.

layout(location = 0) in vec4 Color;
layout(location = 1) in vec2 UV;

layout(location = 0) out vec4 FragColor;

layout(std140) uniform PSConstants2D
{
	vec4 g_colorAdd;
	vec4 g_sdfParam;
	vec4 g_sdfOutlineColor;
	vec4 g_sdfShadowColor;
	vec4 g_internal;
};

void main()
{
	float r = UV.y;
	float d = abs(mod(UV.x, 3.0) - 1.0);
	float coverage = (d < (1.0 - r)) ? 1.0 : ((d < 1.0) ? ((1.0 - d) / r) : 0.0);
	FragColor = vec4(Color.rgb, Color.a * coverage) + g_colorAdd;
}
