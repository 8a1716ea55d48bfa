// A button that is only its text. On a light card give it `textColor: Theme.rust`.
AppButton {
    color: "transparent"
    textColor: Theme.amber
    horizontalPadding: Theme.smallGap
}
