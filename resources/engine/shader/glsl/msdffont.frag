#version 410

// Multi-channel distance-field glyphs (distance = median of red, green and blue).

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

float Median(vec3 s)
{
	return max(min(s.r, s.g), min(max(s.r, s.g), s.b));
}

// Distance units per screen pixel: the glyphs carry a distance range of 4 texels.
float ScreenRange()
{
	vec2 size = vec2(textureSize(Texture0, 0));
	return dot(4.0 / size, 0.5 / max(fwidth(UV), vec2(1e-6)));
}

float Coverage(float e, float range)
{
	return clamp(e * range + 0.5, 0.0, 1.0);
}

void main()
{
	float range = ScreenRange();
	float d = Median(texture(Texture0, UV).rgb);
	float text = Coverage(d - 0.5, range);
	FragColor = vec4(Color.rgb, Color.a * text) + g_colorAdd;
}
