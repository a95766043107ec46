public class 1Task {
    public static void main(String[] args) {
        System.out.println("Привет");
    }
}
